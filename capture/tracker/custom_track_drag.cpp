#include <windows.h>

#include <windowsx.h>

#include <cstdlib>
#include <optional>

#include "capture/tracker/custom_track.h"
#include "framework/util/geometry.h"
#include "platform/win/gdi.h"

namespace {

// The mouse capture of one drag, and the message loop that runs while it is held.
class MouseCapture {
 public:
  explicit MouseCapture(HWND owner) noexcept : owner_{owner} { SetCapture(owner); }
  MouseCapture(const MouseCapture&) = delete;
  MouseCapture& operator=(const MouseCapture&) = delete;
  ~MouseCapture() {
    if (IsHeld()) ReleaseCapture();
  }

  // Serves the thread until the pointer moves or the left button comes up. Nothing if the drag is cancelled first.
  std::optional<MSG> NextStep() const noexcept {
    while (IsHeld()) {
      // GetMessage would not return for the sent message that takes the capture away.
      MSG next{};
      if (!PeekMessageW(&next, nullptr, 0, 0, PM_REMOVE)) {
        if (IsHeld()) MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
      } else if (next.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(next.wParam));
        break;
      } else if (next.message == WM_RBUTTONDOWN || (next.message == WM_KEYDOWN && next.wParam == VK_ESCAPE)) {
        break;
      } else if ((next.message == WM_MOUSEMOVE || next.message == WM_LBUTTONUP) && IsHeld()) {
        return next;
      } else if (next.message != WM_KEYDOWN) {
        DispatchMessageW(&next);
      }
    }
    return std::nullopt;
  }

 private:
  bool IsHeld() const noexcept { return owner_ && GetCapture() == owner_; }

  HWND owner_;
};

}  // namespace

bool CCustomTrack::TrackAt(HWND owner, int x, int y, bool allowInvert, HWND clipWindow) {
  const TrackerHit handle = FindHandleAt(x, y);
  if (handle == TrackerHit::Nothing) return false;
  allowInvert_ = allowInvert;
  return DragLoop(handle, owner, x, y, clipWindow);
}

bool CCustomTrack::DragLoop(TrackerHit handle, HWND owner, int x, int y, HWND clipWindow) {
  if (GetCapture()) return false;
  const RECT before = rect_;
  const MouseCapture capture{owner};
  UpdateWindow(owner);
  if (clipWindow) UpdateWindow(clipWindow);

  const POINT start = GetEdgePointers(handle).start;
  const auto dc = clipWindow ? win::WindowDC{clipWindow, win::WindowDC::Area::OverChildren} : win::WindowDC{owner};
  const auto feedback = [&](const RECT& rect, bool erase) {
    erase_ = erase;
    DrawDragFrame(&rect, clipWindow, dc, owner);
  };

  bool moved = false;
  bool cancelled = false;
  while (!final_) {
    const std::optional<MSG> step = capture.NextStep();
    const RECT old = rect_;
    cancelled = !step;
    final_ = cancelled || step->message == WM_LBUTTONUP;
    if (step) DragTo(handle, {start.x + GET_X_LPARAM(step->lParam) - x, start.y + GET_Y_LPARAM(step->lParam) - y});
    if (!final_ && EqualRect(&rect_, &old)) continue;

    if (moved) feedback(old, true);
    if (!cancelled) OnRectChanged(&old);
    if (!final_) {
      moved = true;
      feedback(rect_, false);
    }
  }

  if (cancelled || !moved) rect_ = before;
  final_ = erase_ = false;
  return !EqualRect(&rect_, &before);
}

void CCustomTrack::DragTo(TrackerHit handle, POINT to) {
  if (handle == TrackerHit::Inside) {
    OffsetRect(&rect_, to.x - rect_.left, to.y - rect_.top);
  } else {
    const EdgePointers edges = GetEdgePointers(handle);
    if (edges.x) *edges.x = to.x;
    if (edges.y) *edges.y = to.y;
  }
  AdjustForMinSize(handle, &rect_);
}

CCustomTrack::EdgePointers CCustomTrack::GetEdgePointers(TrackerHit handle) noexcept {
  if (handle == TrackerHit::Inside) handle = TrackerHit::TopLeft;
  const auto moved = [&](const HandleAxis& axis) {
    return axis.inverted == handle ? nullptr : &(rect_.*axis.edge.own);
  };
  const HandleGeometry geometry = GeometryOf(handle);
  LONG* const x = moved(geometry.x);
  LONG* const y = moved(geometry.y);
  const POINT middle{rect_.left + std::abs(RectWidth(rect_)) / 2, rect_.top + std::abs(RectHeight(rect_)) / 2};
  return {x, y, {x ? *x : middle.x, y ? *y : middle.y}};
}

void CCustomTrack::AdjustForMinSize(TrackerHit handle, RECT* rect) {
  if (handle == TrackerHit::Inside) return;
  const auto hold = [&](const HandleAxis& axis, int side, int least) {
    const int sign = allowInvert_ && side < 0 ? -1 : 1;
    if (axis.inverted != handle && side * sign < least)
      rect->*axis.edge.own = rect->*axis.edge.opposite - least * axis.edge.inwards * sign;
  };
  const HandleGeometry geometry = GeometryOf(handle);
  hold(geometry.x, RectWidth(*rect), minSize_.cx);
  hold(geometry.y, RectHeight(*rect), minSize_.cy);
}
