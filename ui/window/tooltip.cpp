#include "ui/window/tooltip.h"

BOOL CSDKToolTipCtrl::Create(HWND owner) noexcept {
  const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&classes);
  window_.Reset(CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, nullptr, nullptr));
  if (!window_) return FALSE;
  SendMessageW(window_, TTM_ACTIVATE, TRUE, 0);
  return TRUE;
}

void CSDKToolTipCtrl::FillToolInfo(TOOLINFOW* info, HWND window, UINT id) noexcept {
  *info = {};
  // A host without a manifest has version 5 of the common controls, which refuses the structure's full size.
  info->cbSize = TTTOOLINFOW_V2_SIZE;
  info->hwnd = id ? window : GetParent(window);
  info->uFlags = id ? 0 : TTF_IDISHWND;
  info->uId = id ? id : reinterpret_cast<UINT_PTR>(window);
}

BOOL CSDKToolTipCtrl::AddTool(HWND window, const wchar_t* text, const RECT* rect, UINT id) noexcept {
  TOOLINFOW info;
  FillToolInfo(&info, window, id);
  info.lpszText = const_cast<wchar_t*>(text);
  if (rect) info.rect = *rect;
  return Send(TTM_ADDTOOLW, &info) != 0;
}

void CSDKToolTipCtrl::DelTool(HWND window, UINT id) noexcept {
  TOOLINFOW info;
  FillToolInfo(&info, window, id);
  Send(TTM_DELTOOLW, &info);
}

LRESULT CSDKToolTipCtrl::RelayEvent(const MSG* message) noexcept { return Send(TTM_RELAYEVENT, message); }

LRESULT CSDKToolTipCtrl::Send(UINT message, const void* argument) const noexcept {
  return SendMessageW(window_, message, 0, reinterpret_cast<LPARAM>(argument));
}
