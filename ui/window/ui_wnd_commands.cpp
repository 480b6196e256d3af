// The controller's own minimising, maximising and restoring, and the system menu that offers them.
#include <utility>

#include "ui/controls/button.h"
#include "ui/controls/frame.h"
#include "ui/controls/window_root.h"
#include "ui/draw/drawing.h"
#include "ui/window/ui_wnd.h"
#include "ui/window/update_lock.h"

namespace ZarnUI {

LRESULT CUIWnd::OnSysCommand(UINT command, LPARAM) {
  if (!ShownFrame()) return DefWindowProc();
  switch (command) {
    case SC_MINIMIZE: Minimize(); break;
    case SC_MAXIMIZE: Maximize(); return 0;
    case SC_RESTORE:
      if (windowState_ == WindowState::Minimized)
        Unminimize();
      else
        Restore();
      break;
    case SC_CLOSE: return SendMessageW(hwnd_, WM_CLOSE, 0, 0);
    default: break;
  }
  return DefWindowProc();
}

void CUIWnd::CheckMaximizeButton(bool checked) {
  if (!HasFrame()) return;
  CZarnUIBase* const control = root_->GetFrame()->FindChildByName(CZarnFrame::kMaximizeName);
  if (auto* const button = dynamic_cast<CZarnButton*>(control)) button->SetCheck(checked);
}

BOOL CUIWnd::Minimize() {
  if (windowState_ != WindowState::Minimized)
    stateBeforeMinimize_ = std::exchange(windowState_, WindowState::Minimized);
  ShowWindow(hwnd_, SW_MINIMIZE);
  return TRUE;
}

void CUIWnd::Unminimize() {
  CheckMaximizeButton(stateBeforeMinimize_ == WindowState::Maximized);
  ShowWindow(hwnd_, SW_RESTORE);
  windowState_ = stateBeforeMinimize_;
}

BOOL CUIWnd::Maximize() {
  // A minimised window's rectangle is not one to come back to, and moving it would only move its icon.
  if (windowState_ == WindowState::Minimized) Unminimize();
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor)) return TRUE;
  if (std::exchange(windowState_, WindowState::Maximized) != WindowState::Maximized) savedRect_ = WindowRectOf(hwnd_);
  CheckMaximizeButton(true);
  MoveWindowTo(hwnd_, monitor.rcWork);
  UpdateWindow(hwnd_);
  return TRUE;
}

BOOL CUIWnd::Restore() {
  if (windowState_ != WindowState::Maximized) return TRUE;
  CheckMaximizeButton(false);
  MoveWindowTo(hwnd_, savedRect_);
  windowState_ = WindowState::Normal;
  UpdateWindow(hwnd_);
  return TRUE;
}

bool CUIWnd::OffersCommand(UINT command) const noexcept {
  switch (command) {
    case SC_RESTORE: return windowState_ != WindowState::Normal;
    case SC_SIZE:
    case SC_MOVE: return windowState_ == WindowState::Normal;
    case SC_MAXIMIZE: return style_.maximizeBox && windowState_ != WindowState::Maximized;
    case SC_MINIMIZE: return style_.minimizeBox && windowState_ != WindowState::Minimized;
    default: return true;
  }
}

BOOL CUIWnd::ShowSystemMenu(POINT point) {
  const HMENU menu = GetSystemMenu(hwnd_, FALSE);
  if (!menu) return FALSE;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    const UINT command = GetMenuItemID(menu, i);
    EnableMenuItem(menu, command, MF_BYCOMMAND | (OffersCommand(command) ? MF_ENABLED : MF_GRAYED));
  }
  SetMenuDefaultItem(menu, windowState_ == WindowState::Minimized ? SC_RESTORE : SC_CLOSE, FALSE);
  systemMenuOpen_ = true;
  // Without a frame, this would pass the message being dispatched on to the host, which is about to get it anyway.
  if (ShownFrame()) OnNcPaint(nullptr);
  TrackPopupMenu(menu, TPM_LEFTBUTTON, point.x, point.y, 0, hwnd_, nullptr);
  return TRUE;
}

LRESULT CUIWnd::OnSystemMenuTimer() {
  KillTimer(hwnd_, kSystemMenuTimer);
  if (!HasFrame()) return 0;
  const UpdateLock lock{hwnd_};
  POINT cursor{};
  GetCursorPos(&cursor);
  ShowSystemMenu(cursor);
  return 0;
}

BOOL CUIWnd::OnSystemMenuCommand(WPARAM wParam, LPARAM lParam) {
  // The choice is posted after the menu has closed, so only a control's notification shows that none is coming.
  if (lParam != 0) {
    systemMenuOpen_ = false;
    return FALSE;
  }
  const HMENU menu = GetSystemMenu(hwnd_, FALSE);
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (GetMenuItemID(menu, i) != wParam) continue;
    SendMessageW(hwnd_, WM_SYSCOMMAND, wParam, 0);
    return TRUE;
  }
  return FALSE;
}

}  // namespace ZarnUI
