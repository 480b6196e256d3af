#include "platform/com/dialog.h"

#include <windowsx.h>

#include <utility>

#include "platform/com/guard.h"
#include "platform/win/module.h"

namespace com {

Dialog::~Dialog() {
  // The derived object is gone, so the window's last messages must not look for it.
  if (window_) SetWindowLongPtrW(window_, DWLP_USER, 0);
  Destroy();
}

INT_PTR Dialog::DoModal(HWND owner) {
  const bool ownerWasEnabled = IsWindowEnabled(owner);
  const INT_PTR code = DialogBoxParamW(win::ThisModule(), MAKEINTRESOURCEW(resource_), owner, DialogProc,
                                       reinterpret_cast<LPARAM>(this));
  // It is EndDialog that enables the owner again, and WM_QUIT goes past it.
  if (ownerWasEnabled) EnableWindow(owner, TRUE);
  Check(std::exchange(failure_, S_OK));
  return code;
}

bool Dialog::Create(HWND owner) noexcept {
  if (!window_)
    CreateDialogParamW(win::ThisModule(), MAKEINTRESOURCEW(resource_), owner, DialogProc,
                       reinterpret_cast<LPARAM>(this));
  // A window whose initialisation threw is half made.
  if (FAILED(std::exchange(failure_, S_OK))) Destroy();
  return window_ != nullptr;
}

void Dialog::End(INT_PTR code) noexcept {
  if (window_) EndDialog(window_, code);
}

void Dialog::Destroy() noexcept {
  if (window_) DestroyWindow(window_);
  window_ = nullptr;
}

void Dialog::Show(int command) noexcept {
  if (window_) ShowWindow(window_, command);
}

void Dialog::Invalidate(const RECT* area) noexcept {
  // For a null window the system would repaint every window there is.
  if (window_) InvalidateRect(window_, area, TRUE);
}

INT_PTR CALLBACK Dialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  if (message == WM_INITDIALOG) SetWindowLongPtrW(window, DWLP_USER, lParam);
  auto* const self = reinterpret_cast<Dialog*>(GetWindowLongPtrW(window, DWLP_USER));
  if (!self) return FALSE;
  self->window_ = message == WM_NCDESTROY ? nullptr : window;

  INT_PTR reply = FALSE;
  const HRESULT outcome = Guard([&] {
    if (const auto result = self->OnMessage(message, wParam, lParam)) reply = SetDlgMsgResult(window, message, *result);
  });
  if (FAILED(outcome) && SUCCEEDED(self->failure_)) {
    self->failure_ = outcome;
    self->End(-1);
  }
  return reply;
}

}  // namespace com
