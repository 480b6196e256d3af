#include "capture/tracker/custom_track.h"

#include <cstdlib>

#include "capture/rectangles.h"
#include "capture/tracker/tracker_resources.h"

void CCustomTrack::Init() noexcept {
  TrackerResources::Ensure();
  handleSize_ = TrackerResources::HandleSize();
  minSize_ = {2 * handleSize_, 2 * handleSize_};
}

unsigned CCustomTrack::GetVisibleHandles() const {
  constexpr unsigned kCorners = 0x0F;
  constexpr unsigned kTopAndBottom = 0x50;
  constexpr unsigned kLeftAndRight = 0xA0;
  constexpr int kLeastGap = 4;
  const auto fitsThree = [&](int side) { return std::abs(side) - 3 * handleSize_ > kLeastGap; };
  return kCorners | (fitsThree(RectWidth(rect_)) ? kTopAndBottom : 0) |
         (fitsThree(RectHeight(rect_)) ? kLeftAndRight : 0);
}

int CCustomTrack::GetHandleExtent(const RECT* rect) const {
  if (HasStyle(kResizeOutside)) return handleSize_;
  const RECT area = Normalised(rect ? *rect : rect_);
  return std::min({handleSize_, RectWidth(area) / 2, RectHeight(area) / 2});
}

RECT CCustomTrack::GetFramedRect() const noexcept {
  return Grown(Normalised(rect_), HasStyle(kSolidLine | kDottedLine) ? 1 : 0);
}

RECT CCustomTrack::GetOuterRect() const {
  return Grown(GetFramedRect(), HasStyle(kHatchedBorder | kResizeOutside) ? GetHandleExtent(nullptr) - 1 : 0);
}

RECT CCustomTrack::GetHandleBox(TrackerHit handle) const {
  const int extent = GetHandleExtent(nullptr);
  const RECT around = Grown(GetFramedRect(), HasStyle(kResizeOutside) ? extent - 1 : 0);
  const auto place = [&](const HandleAxis& axis, int side) {
    return around.*axis.edge.own + extent * axis.sizeFactor + (side - extent) * axis.centreFactor / 2;
  };
  const HandleGeometry geometry = GeometryOf(MapInvertedHandle(handle));
  const LONG left = place(geometry.x, RectWidth(around));
  const LONG top = place(geometry.y, RectHeight(around));
  return {left, top, left + extent, top + extent};
}

TrackerHit CCustomTrack::MapInvertedHandle(TrackerHit handle) const noexcept {
  if (handle == TrackerHit::Nothing || handle == TrackerHit::Inside) return handle;
  if (RectWidth(rect_) < 0) handle = GeometryOf(handle).x.inverted;
  if (RectHeight(rect_) < 0) handle = GeometryOf(handle).y.inverted;
  return handle;
}

TrackerHit CCustomTrack::FindHandleAt(int x, int y) const {
  const auto isIn = [&](const RECT& area) { return PtInRect(&area, {x, y}); };
  if (!isIn(GetOuterRect())) return TrackerHit::Nothing;
  for (int handle = 0; handle < kHandleCount; ++handle) {
    if (IsHandleVisible(handle) && isIn(GetHandleBox(TrackerHit{handle}))) return TrackerHit{handle};
  }
  return HasStyle(kHatchedBorder) || isIn(GetFramedRect()) ? TrackerHit::Inside : TrackerHit::Nothing;
}

TrackerHit CCustomTrack::HitTest(int x, int y) const {
  if (HasStyle(kResizeInside | kResizeOutside)) return FindHandleAt(x, y);
  const RECT outer = GetOuterRect();
  return PtInRect(&outer, {x, y}) ? TrackerHit::Inside : TrackerHit::Nothing;
}

bool CCustomTrack::UpdateCursor(HWND window, UINT hitTestCode) const {
  POINT pointer{};
  if (hitTestCode != HTCLIENT || !GetCursorPos(&pointer)) return false;
  ScreenToClient(window, &pointer);
  TrackerHit hit = MapInvertedHandle(FindHandleAt(pointer.x, pointer.y));
  if (hit == TrackerHit::Nothing) return false;
  if (hit == TrackerHit::Inside && HasStyle(kHatchedBorder) && !PtInRect(&rect_, pointer)) hit = TrackerHit::Border;
  SetCursor(TrackerResources::Cursor(hit));
  return true;
}
