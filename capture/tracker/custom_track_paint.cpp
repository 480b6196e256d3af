/*
 * Draws a tracker at rest and the frame that follows a drag. Paint puts the handles on last, so
 * that they lie over the outline, hatching and border. DrawDragFrame inverts pixels instead, and
 * relies on lastDragRect_ and lastInsets_ describing the frame now on the screen.
 */
#include "capture/rectangles.h"
#include "capture/tracker/custom_track.h"
#include "capture/tracker/tracker_resources.h"
#include "platform/win/gdi.h"

namespace {

void DrawRectangle(HDC dc, const RECT& area, HGDIOBJ pen, HGDIOBJ brush, int mix) {
  const win::Selection penSelected{dc, pen};
  const win::Selection brushSelected{dc, brush};
  const int previousMix = SetROP2(dc, mix);
  Rectangle(dc, area.left, area.top, area.right, area.bottom);
  SetROP2(dc, previousMix);
}

// The side bands span only the height between the top and bottom ones, so no corner is painted
// twice.
void PaintBorder(HDC dc, const RECT& outer, const RECT& inner) {
  constexpr DWORD kInvertedPattern = 0x000F0001;
  const win::Selection selected{dc, TrackerResources::Brush()};
  SetBkMode(dc, OPAQUE);
  for (const RECT& band :
       {RECT{outer.left, outer.top, outer.right, inner.top}, RECT{outer.left, inner.bottom, outer.right, outer.bottom},
        RECT{outer.left, inner.top, inner.left, inner.bottom}, RECT{inner.right, inner.top, outer.right, inner.bottom}})
    PatBlt(dc, band.left, band.top, RectWidth(band), RectHeight(band), kInvertedPattern);
}

// The band of the given widths along the inside of a rectangle's edges.
win::Region FrameRegion(const RECT& area, SIZE insets) {
  win::Region frame{CreateRectRgnIndirect(&area)};
  RECT hole = area;
  InflateRect(&hole, -insets.cx, -insets.cy);
  // Insets of 6 on a rectangle 10 wide leave no hole, and the whole area is the frame. Insets of
  // zero make the hole equal to the area, and the frame is empty.
  if (!IsRectEmpty(&hole)) CombineRgn(frame, frame, win::Region{CreateRectRgnIndirect(&hole)}, RGN_DIFF);
  return frame;
}

}  // namespace

void CCustomTrack::Paint(HDC dc) const {
  SetMapMode(dc, MM_TEXT);
  SetViewportOrgEx(dc, 0, 0, nullptr);
  SetWindowOrgEx(dc, 0, 0, nullptr);
  const RECT area = Normalised(rect_);

  if (HasStyle(kSolidLine | kDottedLine))
    DrawRectangle(dc, GetFramedRect(), TrackerResources::Pen(), GetStockObject(NULL_BRUSH), R2_COPYPEN);
  if (HasStyle(kHatchedBorder | kHatchInside)) UnrealizeObject(TrackerResources::Brush());
  if (HasStyle(kHatchInside)) {
    SetBkMode(dc, TRANSPARENT);
    // Without a pen, Rectangle stops one pixel shorter at the right and bottom. An area from 0 to
    // 10 is filled from pixel 1 to 8, one pixel free on each side.
    DrawRectangle(dc, {area.left + 1, area.top + 1, area.right, area.bottom}, GetStockObject(NULL_PEN),
                  TrackerResources::Brush(), R2_MASKNOTPEN);
  }
  if (HasStyle(kHatchedBorder)) PaintBorder(dc, GetOuterRect(), area);

  if (!HasStyle(kResizeInside | kResizeOutside)) return;
  SetBkColor(dc, TrackerResources::kColor);
  for (int handle = 0; handle < kHandleCount; ++handle) {
    const RECT box = GetHandleBox(TrackerHit{handle});
    // Given no text, ETO_OPAQUE just fills the box with the background colour.
    if (IsHandleVisible(handle)) ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &box, nullptr, 0, nullptr);
  }
}

void CCustomTrack::DrawDragFrame(const RECT* rect, HWND clipWindow, HDC dc, HWND owner) {
  // Between two steps the old frame stays: inverting only what differs from the new one does not flicker.
  if (erase_ && !final_) return;

  RECT area = Normalised(*rect);
  if (clipWindow) MapWindowPoints(owner, clipWindow, reinterpret_cast<POINT*>(&area), 2);
  const int width = HasStyle(kHatchedBorder) ? std::max(GetHandleExtent(rect) - 1, 0) : 1;
  // The final call makes an empty frame, so the difference is the whole old one, and inverting
  // that erases it. The zero insets stored below leave the next drag nothing to erase.
  const SIZE insets = final_ ? SIZE{} : SIZE{width, width};

  const win::Region difference = FrameRegion(area, insets);
  // When a one-pixel frame grows from 100 to 110 wide, its top edge changes only at pixels 100 to
  // 109.
  CombineRgn(difference, difference, FrameRegion(lastDragRect_, lastInsets_), RGN_XOR);
  lastDragRect_ = area;
  lastInsets_ = insets;

  const win::SavedState saved{dc};
  SelectClipRgn(dc, difference);
  SelectObject(dc, TrackerResources::CheckerBrush());
  RECT bounds{};
  GetClipBox(dc, &bounds);
  PatBlt(dc, bounds.left, bounds.top, RectWidth(bounds), RectHeight(bounds), PATINVERT);
}
