#pragma once

#include <windows.h>

#include <optional>

namespace com {

// A dialog made from a template in this module's resources, modal or modeless. The object outlives its window.
class Dialog {
 public:
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;
  virtual ~Dialog();

  // Runs the dialog until it ends, its owner is destroyed or the thread is told to quit. Returns the code given to End,
  // or -1 if there could be no window. An exception in OnMessage ends the dialog, and is thrown from here as an Error.
  INT_PTR DoModal(HWND owner);

  // Makes the window of a modeless dialog, unless there is one. False if there could be none.
  bool Create(HWND owner) noexcept;

  // These do nothing while there is no window. End merely hides a modeless one.
  void End(INT_PTR code) noexcept;
  void Destroy() noexcept;
  void Show(int command) noexcept;
  // The whole client area for null.
  void Invalidate(const RECT* area) noexcept;

  // Null before WM_INITDIALOG and after WM_NCDESTROY, which can come inside any nested message loop.
  HWND Window() const noexcept { return window_; }

 protected:
  explicit Dialog(UINT resource) noexcept : resource_{resource} {}

  // The message's result, or nothing to leave it to the default processing.
  virtual std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

 private:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

  const UINT resource_;
  HWND window_ = nullptr;
  HRESULT failure_ = S_OK;
};

}  // namespace com
