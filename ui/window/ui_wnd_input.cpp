// How the controller routes the client area's mouse, and the keyboard, to its controls.
#include <utility>

#include "ui/controls/window_root.h"
#include "ui/draw/drawing.h"
#include "ui/window/ui_wnd.h"

namespace ZarnUI {
namespace {

constexpr DWORD kHoverMilliseconds = 1;

bool TakesInput(const CZarnUIBase* control) { return control && control->IsEnabled(); }

}  // namespace

CZarnUIBase* CUIWnd::Living(CZarnUIBase* control) noexcept {
  return control && !control->IsRetired() ? control : nullptr;
}

CZarnUIBase* CUIWnd::SetFocusControl(CZarnUIBase* control) noexcept { return std::exchange(focus_, Living(control)); }

void CUIWnd::ForgetControl(const CZarnUIBase* control) noexcept {
  for (CZarnUIBase** role : {&hot_, &pressed_, &nonClientHot_, &focus_})
    if (*role && (*role)->IsWithin(*control)) *role = nullptr;
}

CZarnUIBase* CUIWnd::ControlAt(POINT point) const { return root_->HitTest(point, true); }

void CUIWnd::TrackMouse(DWORD flags) const noexcept {
  TRACKMOUSEEVENT request{sizeof request, TME_HOVER | TME_LEAVE | flags, hwnd_, kHoverMilliseconds};
  TrackMouseEvent(&request);
}

LRESULT CUIWnd::OnSetCursor(HWND window, UINT hitCode, UINT mouseMessage) {
  CZarnUIBase* const hit = ControlAt(CursorIn(hwnd_));
  return TakesInput(hit) && hit->OnSetCursor(window, hitCode, mouseMessage) ? TRUE : DefWindowProc();
}

LRESULT CUIWnd::OnMouseMove(UINT keys, POINT point) {
  if (!std::exchange(clientTracking_, true)) TrackMouse();
  CZarnUIBase* hit = ControlAt(point);
  if (hit != hot_) {
    if (TakesInput(hot_)) hot_->OnMouseLeave(keys, point);
    hot_ = hit = Living(hit);
  }

  if (hit != pressed_ && TakesInput(pressed_)) {
    pressed_->OnMouseMove(keys, point);
  } else if (hit && pressed_ && !pressed_->HasState(kStateDown | kStateDisabled)) {
    // The pointer has come back to the control that it pressed.
    pressed_->SetState(kStateMoving);
    pressed_->SetState(kStateDown);
    pressed_->Invalidate();
  } else if (TakesInput(hit)) {
    hit->OnMouseMove(keys, point);
  }
  return DefWindowProc();
}

LRESULT CUIWnd::OnMouseLeave(UINT keys, POINT point) {
  clientTracking_ = false;
  if (TakesInput(hot_)) std::exchange(hot_, nullptr)->OnMouseLeave(keys, point);
  return DefWindowProc();
}

LRESULT CUIWnd::OnLButtonDown(UINT keys, POINT point) {
  CZarnUIBase* const hit = ControlAt(point);
  // Before the control hears of the press: whatever the host then does about it, such as showing a message box, takes
  // the capture away and so ends the press.
  SetCapture(hwnd_);
  pressing_ = true;
  pressed_ = Living(hit);
  if (TakesInput(hit)) {
    focus_ = hit;
    hit->OnLButtonDown(keys, point);
  }
  return DefWindowProc();
}

LRESULT CUIWnd::OnLButtonUp(UINT keys, POINT point) {
  // Forgotten first, since the host may take the capture away while it hears of the release.
  if (CZarnUIBase* const control = std::exchange(pressed_, nullptr)) {
    if (ControlAt(point) != control) Unpress(*control);
    control->OnLButtonUp(keys, point);
  }
  pressing_ = false;
  if (GetCapture() == hwnd_) ReleaseCapture();
  return DefWindowProc();
}

// No longer down, the control does not take a release for a click. One that is disabled by its state stays so.
void CUIWnd::Unpress(CZarnUIBase& control) noexcept {
  if (control.IsEnabled() && !control.HasState(kStateDisabled)) control.SetState(kStateNormal);
}

// The press ends without a release: none will come to this window, and the control must not look pressed meanwhile.
void CUIWnd::CancelPress() {
  pressing_ = false;
  CZarnUIBase* const control = std::exchange(pressed_, nullptr);
  if (!control) return;
  Unpress(*control);
  control->Invalidate();
}

LRESULT CUIWnd::OnCaptureChanged(WPARAM, LPARAM gainer) {
  // A host may take the capture for this very window, as for a press of its own: the release still comes here.
  if (reinterpret_cast<HWND>(gainer) != hwnd_) CancelPress();
  return DefWindowProc();
}

LRESULT CUIWnd::RouteToControlAt(MouseHandler handler, UINT keys, POINT point) {
  if (CZarnUIBase* const hit = ControlAt(point); TakesInput(hit)) (hit->*handler)(keys, point);
  return DefWindowProc();
}

LRESULT CUIWnd::OnLButtonDblClk(UINT keys, POINT point) {
  return RouteToControlAt(&CZarnUIBase::OnLButtonDblClk, keys, point);
}

LRESULT CUIWnd::OnRButtonDown(UINT keys, POINT point) {
  return RouteToControlAt(&CZarnUIBase::OnRButtonDown, keys, point);
}

LRESULT CUIWnd::OnRButtonUp(UINT keys, POINT point) { return RouteToControlAt(&CZarnUIBase::OnRButtonUp, keys, point); }

LRESULT CUIWnd::OnRButtonDblClk(UINT keys, POINT point) {
  return RouteToControlAt(&CZarnUIBase::OnRButtonDblClk, keys, point);
}

LRESULT CUIWnd::OnMouseWheel(UINT keys, WORD delta, POINT point) {
  if (TakesInput(focus_)) focus_->OnMouseWheel(keys, delta, point);
  return 0;
}

LRESULT CUIWnd::OnKeyDown(WPARAM key, LPARAM keyData) {
  if (focus_) focus_->OnKeyDown(key, keyData);
  return 0;
}

}  // namespace ZarnUI
