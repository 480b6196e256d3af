#include <algorithm>
#include <cstdio>
#include <string_view>

#include "capture/dialog/catch_screen_dlg.h"
#include "framework/util/geometry.h"

namespace {

constexpr BYTE kDimmedBrightness = 180;

constexpr int kStrokeWidth = 5;
constexpr COLORREF kStrokeColor = RGB(255, 0, 0);

constexpr SIZE kInfoBoxSize{80, 120};
constexpr int kInfoBoxGap = 5;
constexpr BYTE kInfoBoxOpacity = 128;
constexpr COLORREF kInfoBoxOutline = RGB(147, 147, 147);
constexpr COLORREF kInfoTextColor = RGB(255, 255, 255);
constexpr int kInfoTextHeight = 12;
constexpr int kInfoTextTop = 2;
constexpr int kInfoLineHeight = 20;

void Blend(HDC target, POINT at, HDC source, SIZE size, BYTE opacity) {
  AlphaBlend(target, at.x, at.y, size.cx, size.cy, source, 0, 0, size.cx, size.cy, {AC_SRC_OVER, 0, opacity, 0});
}

// Copies an area to the same place, or blackens it if there is no source.
void CopyArea(HDC target, HDC source, const RECT& area) {
  BitBlt(target, area.left, area.top, RectWidth(area), RectHeight(area), source, area.left, area.top,
         source ? SRCCOPY : BLACKNESS);
}

// What spilled over an area's edge would not be erased with it.
void ClipTo(HDC dc, const RECT& area) { IntersectClipRect(dc, area.left, area.top, area.right, area.bottom); }

// Just above the selection, or just inside it where there is no room above.
RECT InfoBoxRect(const RECT& outer) {
  const LONG above = outer.top - kInfoBoxGap - kInfoBoxSize.cy;
  const LONG top = above >= 0 ? above : outer.top + kInfoBoxGap;
  return {outer.left, top, outer.left + kInfoBoxSize.cx, top + kInfoBoxSize.cy};
}

void DrawInfoBackground(HDC dc, const RECT& box) {
  const win::Canvas background{dc, kInfoBoxSize.cx, kInfoBoxSize.cy};
  const win::Pen outline{CreatePen(PS_SOLID, 1, kInfoBoxOutline)};
  const win::Selection penSelected{background, outline};
  const win::Selection brushSelected{background, GetStockObject(BLACK_BRUSH)};
  Rectangle(background, 0, 0, kInfoBoxSize.cx, kInfoBoxSize.cy);
  Blend(dc, {box.left, box.top}, background, kInfoBoxSize, kInfoBoxOpacity);
}

win::Font MakeInfoFont() {
  LOGFONTW font{};
  font.lfHeight = kInfoTextHeight;
  font.lfCharSet = DEFAULT_CHARSET;
  std::ranges::copy(L"宋体", font.lfFaceName);
  return win::Font{CreateFontIndirectW(&font)};
}

}  // namespace

void CCatchScreenDlg::GrabScreen(const RECT& area) {
  if (IsRectEmpty(&area)) return;
  const SIZE size{RectWidth(area), RectHeight(area)};
  // The screen's own device context counts in screen coordinates, as `area` does, on every system. One made for the
  // display device starts at the virtual screen's corner on some, and would miss a monitor left of the primary one.
  const win::WindowDC display{nullptr};
  clearCopy_.Reset(CreateCompatibleBitmap(display, size.cx, size.cy));
  dimmedCopy_.Reset(CreateCompatibleBitmap(display, size.cx, size.cy));

  const win::BitmapDC clear{display, clearCopy_};
  const win::BitmapDC dimmed{display, dimmedCopy_};
  BitBlt(clear, 0, 0, size.cx, size.cy, display, area.left, area.top, SRCCOPY);
  // Made from the clear copy: the screen is slow to read, and may have changed since.
  PatBlt(dimmed, 0, 0, size.cx, size.cy, BLACKNESS);
  Blend(dimmed, {}, clear, size, kDimmedBrightness);
}

// A frame costs what its damaged area costs, whatever the size of the screen.
void CCatchScreenDlg::OnPaint() {
  const win::PaintDC dc{Window()};
  if (hasSelection_ && !backBuffer_) backBuffer_.Reset(CreateCompatibleBitmap(dc, screenSize_.cx, screenSize_.cy));
  // Without a selection a frame is a single copy, which cannot flicker.
  const win::BitmapDC buffer{dc, hasSelection_ ? backBuffer_.Get() : nullptr};
  if (!buffer) return Compose(dc, dc.Damage());
  ClipTo(buffer, dc.Damage());
  Compose(buffer, dc.Damage());
  CopyArea(dc, buffer, dc.Damage());
}

void CCatchScreenDlg::Compose(HDC dc, const RECT& damage) {
  CopyArea(dc, win::BitmapDC{dc, dimmedCopy_}, damage);
  if (!hasSelection_) return;

  const RECT outer = tracker_.GetOuterRect();
  {
    const win::SavedState saved{dc};
    ClipTo(dc, outer);
    CopyArea(dc, win::BitmapDC{dc, clearCopy_}, damage);
    DrawStrokes(dc, {});
    tracker_.Paint(dc);
  }
  if (buttonDown_) {
    lastInfoBox_ = InfoBoxRect(outer);
    DrawInfoBox(dc, outer);
  }
}

void CCatchScreenDlg::DrawStrokes(HDC dc, POINT origin) const {
  const win::Pen pen{CreatePen(PS_SOLID, kStrokeWidth, kStrokeColor)};
  const win::Selection selected{dc, pen};
  const auto draw = [&](const Stroke& stroke) {
    for (const StrokeSegment& segment : stroke) {
      MoveToEx(dc, segment.x - origin.x, segment.y - origin.y, nullptr);
      LineTo(dc, segment.previousX - origin.x, segment.previousY - origin.y);
    }
  };
  std::ranges::for_each(strokes_, draw);
  draw(currentStroke_);
}

void CCatchScreenDlg::DrawInfoBox(HDC dc, const RECT& outer) {
  const RECT box = InfoBoxRect(outer);
  DrawInfoBackground(dc, box);

  POINT pointer{};
  GetCursorPos(&pointer);
  const struct {
    std::wstring_view label;
    POINT value;
  } readings[] = {
      {L" 顶点位置 ", {outer.left, outer.top}},
      {L" 矩形大小 ", {RectWidth(outer), RectHeight(outer)}},
      {L" 光标坐标 ", pointer},
  };

  const win::Font font = MakeInfoFont();
  const win::SavedState saved{dc};
  ClipTo(dc, box);
  SelectObject(dc, font);
  SetTextColor(dc, kInfoTextColor);
  SetBkMode(dc, TRANSPARENT);
  int y = box.top + kInfoTextTop;
  for (const auto& [label, value] : readings) {
    char numbers[64];
    const int length = snprintf(numbers, sizeof numbers, " (%ld,%ld)", value.x, value.y);
    TextOutW(dc, box.left, y, label.data(), static_cast<int>(label.size()));
    TextOutA(dc, box.left, y + kInfoLineHeight, numbers, length);
    y += 2 * kInfoLineHeight;
  }
}

void CCatchScreenDlg::InvalidateSelection() {
  const RECT outer = tracker_.GetOuterRect();
  const RECT infoBox = outer.right > 0 && outer.bottom > 0 ? InfoBoxRect(outer) : RECT{};
  for (const RECT& area : {outer, lastOuterRect_, lastInfoBox_, infoBox}) {
    if (!IsRectEmpty(&area)) Invalidate(&area);
  }
}
