// The base control's mouse, cursor, focus and timers.
#include <algorithm>
#include <utility>

#include "ui/host_messages.h"
#include "ui/skin/skin_manager.h"
#include "ui/ui_base.h"
#include "ui/window/ui_wnd.h"

namespace ZarnUI {

void CZarnUIBase::NotifyMouse(const MouseEvent& event, UINT message, UINT keys, POINT point) {
  if (!enabled_) return;
  event.Fire(this, keys, point);
  if (host_) SendMessageW(host_, message, id_, MAKELPARAM(point.x, point.y));
}

void CZarnUIBase::PostCommand(WORD notification) const noexcept {
  // To a null window, the message would go to the thread's queue.
  if (host_) PostMessageW(host_, WM_COMMAND, MAKEWPARAM(id_, notification), 0);
}

void CZarnUIBase::OnMouseMove(UINT keys, POINT point) { NotifyMouse(MouseMove, kMsgMouseMove, keys, point); }

void CZarnUIBase::OnMouseLeave(UINT keys, POINT point) { NotifyMouse(MouseLeave, kMsgMouseLeave, keys, point); }

void CZarnUIBase::OnMouseHover(UINT keys, POINT point) { NotifyMouse(MouseHover, kMsgMouseHover, keys, point); }

void CZarnUIBase::OnMouseWheel(UINT keys, WheelDelta delta, POINT point) {
  if (enabled_) MouseWheel.Fire(this, keys, delta, point);
}

void CZarnUIBase::OnLButtonDown(UINT keys, POINT point) { NotifyMouse(LButtonDown, kMsgLButtonDown, keys, point); }

void CZarnUIBase::OnLButtonUp(UINT keys, POINT point) { NotifyMouse(LButtonUp, kMsgLButtonUp, keys, point); }

void CZarnUIBase::OnLButtonDblClk(UINT keys, POINT point) {
  NotifyMouse(LButtonDblClk, kMsgLButtonDblClk, keys, point);
}

void CZarnUIBase::OnRButtonDown(UINT keys, POINT point) { NotifyMouse(RButtonDown, kMsgRButtonDown, keys, point); }

void CZarnUIBase::OnRButtonUp(UINT keys, POINT point) { NotifyMouse(RButtonUp, kMsgRButtonUp, keys, point); }

void CZarnUIBase::OnRButtonDblClk(UINT keys, POINT point) {
  NotifyMouse(RButtonDblClk, kMsgRButtonDblClk, keys, point);
}

BOOL CZarnUIBase::OnSetCursor(HWND, UINT, UINT) {
  const HCURSOR cursor = skin_ && !cursor_.empty() ? skin_->GetCursor(cursor_) : nullptr;
  SetCursor(cursor ? cursor : LoadCursorW(nullptr, IDC_ARROW));
  return TRUE;
}

bool CZarnUIBase::IsFocus() const {
  const CUIWnd* const controller = Controller();
  return controller && controller->GetFocusControl() == this;
}

CZarnUIBase* CZarnUIBase::SetFocus() {
  CUIWnd* const controller = Controller();
  return controller ? controller->SetFocusControl(this) : nullptr;
}

void CZarnUIBase::SetTimer(UINT id, UINT milliseconds) {
  if (!skin_ || IsRetired()) return;
  // For a null window, the system would start a thread timer under an id of its own choosing.
  if (host_) ::SetTimer(host_, id, milliseconds, nullptr);
  timers_.push_back(id);
  skin_->AddTimer(this, id);
}

void CZarnUIBase::KillTimer(UINT id) noexcept {
  if (const auto timer = std::ranges::find(timers_, id); timer != timers_.end()) {
    timers_.erase(timer);
    skin_->RemoveTimer(this, id);
  }
  KillWindowTimer(id);
}

void CZarnUIBase::StopTimers() noexcept {
  for (const UINT id : std::exchange(timers_, {})) {
    skin_->RemoveTimer(this, id);
    KillWindowTimer(id);
  }
}

// The window has one timer for each id, which serves every control of the window that has registered it.
void CZarnUIBase::KillWindowTimer(UINT id) const noexcept {
  if (host_ && !(skin_ && skin_->HasTimer(host_, id))) ::KillTimer(host_, id);
}

}  // namespace ZarnUI
