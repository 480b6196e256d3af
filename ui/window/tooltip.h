#pragma once

#include <windows.h>

#include <commctrl.h>

#include "platform/win/handle.h"

// A tooltip window of the common controls. It learns of the mouse only through the messages relayed to it. The tool
// with id 0 is the whole window.
class CSDKToolTipCtrl {
 public:
  virtual ~CSDKToolTipCtrl() = default;

  BOOL Create(HWND owner) noexcept;
  // The system destroys the window with its owner, so test it with IsWindow.
  HWND GetHwnd() const noexcept { return window_; }

  static void FillToolInfo(TOOLINFOW* info, HWND window, UINT id) noexcept;
  BOOL AddTool(HWND window, const wchar_t* text, const RECT* rect, UINT id) noexcept;
  void DelTool(HWND window, UINT id) noexcept;
  LRESULT RelayEvent(const MSG* message) noexcept;

 private:
  LRESULT Send(UINT message, const void* argument) const noexcept;

  win::Window window_;
};
