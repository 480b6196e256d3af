// How the controller routes the non-client area's mouse to the frame's controls.
#include <utility>

#include "ui/controls/frame.h"
#include "ui/controls/window_root.h"
#include "ui/window/ui_wnd.h"

namespace ZarnUI {
namespace {

constexpr int kPressFilterCode = 8;  // What a message filter hook is told of the loop below.

LPARAM PackPoint(POINT point) noexcept { return MAKELPARAM(point.x, point.y); }

// The thread's next mouse message. Empty once the window has lost the capture, since no release will come then, and
// when the thread is to quit.
std::optional<MSG> NextMouseMessage(HWND window) noexcept {
  for (;;) {
    MSG message{};
    const bool found = PeekMessageW(&message, nullptr, WM_MOUSEFIRST, WM_XBUTTONDBLCLK, PM_REMOVE);
    if (found && message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return {};
    }
    if (GetCapture() != window) return {};
    // Unlike GetMessageW, this also returns for the sent message that takes the capture away.
    if (!found)
      MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_MOUSE | QS_POSTMESSAGE | QS_SENDMESSAGE);
    else if (!CallMsgFilterW(&message, kPressFilterCode))
      return message;
  }
}

void Leave(CZarnUIBase*& hot, POINT point) {
  if (hot) std::exchange(hot, nullptr)->OnMouseLeave(0, point);
}

void FollowPress(CZarnUIBase& control, bool pointerOver, POINT pressedAt) {
  if (pointerOver) {
    if (!control.HasState(kStateDown)) {
      control.SetState(kStateDown);
      control.Redraw();
    }
    if (control.HasState(kStateHot)) return;
    control.OnMouseMove(0, {});
  } else {
    if (!control.HasState(kStateDown)) return;
    control.OnMouseLeave(0, pressedAt);
  }
  control.Redraw();
}

}  // namespace

LRESULT CUIWnd::OnNcMouseMove(UINT, POINT point) {
  if (!ShownFrame()) return DefWindowProc();
  Leave(hot_, point);
  if (!std::exchange(nonClientTracking_, true)) TrackMouse(TME_NONCLIENT);
  CZarnUIBase* const hit = FrameControlAt(point);
  if (hit != nonClientHot_) {
    if (nonClientHot_) nonClientHot_->OnMouseLeave(0, InFrame(point));
    if (hit) nonClientHot_ = Living(hit);
  }
  if (Living(hit) && !hit->HasState(kStateHot)) hit->OnMouseMove(0, {});
  return 0;
}

LRESULT CUIWnd::OnNcMouseLeave(UINT, POINT point) {
  nonClientTracking_ = false;
  Leave(hot_, point);
  Leave(nonClientHot_, point);
  return ShownFrame() ? 0 : DefWindowProc();
}

LRESULT CUIWnd::OnNcLButtonDown(UINT hitCode, POINT point) {
  if (!ShownFrame() || hitCode == HTCAPTION || (hitCode >= HTLEFT && hitCode <= HTBORDER)) return DefWindowProc();
  if (hitCode == HTSYSMENU) {
    // The menu waits, in case this is the first half of a double click.
    if (style_.systemMenu) SetTimer(hwnd_, kSystemMenuTimer, GetDoubleClickTime(), nullptr);
    return 0;
  }

  const std::optional<POINT> release = TrackPress(point);
  if (IsRetired()) return 0;
  switch (hitCode) {
    case HTMINBUTTON: return release ? SendMessageW(hwnd_, WM_SYSCOMMAND, SC_MINIMIZE, 0) : 0;
    case HTMAXBUTTON: return release && (windowState_ == WindowState::Maximized ? Restore() : Maximize());
    case HTCLOSE: return release ? SendMessageW(hwnd_, WM_SYSCOMMAND, SC_CLOSE, PackPoint(*release)) : 0;
    case HTHELP: return 0;
    default: return DefWindowProc();
  }
}

std::optional<POINT> CUIWnd::TrackPress(POINT start) {
  CZarnUIBase* const control = FrameControlAt(start);
  if (!control) return {};
  control->OnLButtonDown(0, InFrame(start));
  if (!Living(control)) return {};
  control->Redraw();
  SetCapture(hwnd_);
  pressed_ = Living(control);

  std::optional<POINT> release;
  while (pressed_) {
    const std::optional<MSG> message = NextMouseMessage(hwnd_);
    // A message sent meanwhile may have deleted the control, or the window.
    if (!pressed_) break;
    const bool over = message && FrameControlAt(message->pt) == control;
    if (message && message->message != WM_LBUTTONUP) {
      if (message->message == WM_MOUSEMOVE) FollowPress(*control, over, start);
      continue;
    }
    pressed_ = nullptr;
    if (over) release = message->pt;
  }

  if (Living(control) && release) {
    control->OnLButtonUp(0, InFrame(*release));
    control->Redraw();
  } else if (Living(control)) {
    FollowPress(*control, false, start);
  }
  if (GetCapture() == hwnd_) ReleaseCapture();
  return release;
}

LRESULT CUIWnd::OnNcLButtonDblClk(UINT hitCode, POINT point) {
  KillTimer(hwnd_, kSystemMenuTimer);
  if (!ShownFrame()) return DefWindowProc();
  if (IsIconic(hwnd_)) return SendMessageW(hwnd_, WM_SYSCOMMAND, SC_RESTORE, 0);
  if (hitCode == HTCAPTION && style_.resizable)
    return windowState_ == WindowState::Maximized ? Restore() : style_.maximizeBox && Maximize();
  if (hitCode == HTHSCROLL) return SendMessageW(hwnd_, WM_SYSCOMMAND, SC_HSCROLL, PackPoint(point));
  if (hitCode == HTVSCROLL) return SendMessageW(hwnd_, WM_SYSCOMMAND, SC_VSCROLL, PackPoint(point));
  return DefWindowProc();
}

LRESULT CUIWnd::RouteToFrame(MouseHandler handler, POINT point) {
  CZarnUIBase* const hit = ShownFrame() ? FramePartAt(point) : nullptr;
  if (!hit) return DefWindowProc();
  (hit->*handler)(0, point);
  return 0;
}

LRESULT CUIWnd::OnNcRButtonDown(UINT, POINT point) { return RouteToFrame(&CZarnUIBase::OnRButtonDown, point); }

LRESULT CUIWnd::OnNcRButtonUp(UINT, POINT point) { return RouteToFrame(&CZarnUIBase::OnRButtonUp, point); }

LRESULT CUIWnd::OnNcRButtonDblClk(UINT, POINT point) { return RouteToFrame(&CZarnUIBase::OnRButtonDblClk, point); }

}  // namespace ZarnUI
