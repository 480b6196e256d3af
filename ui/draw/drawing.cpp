#include "ui/draw/drawing.h"

namespace ZarnUI {

RECT Intersection(const RECT& a, const RECT& b) noexcept {
  RECT common{};
  IntersectRect(&common, &a, &b);
  return common;
}

bool Meets(const RECT& a, const RECT& b) noexcept {
  RECT common;
  return IntersectRect(&common, &a, &b);
}

RECT ClientRectOf(HWND window) noexcept {
  RECT rect;
  return GetClientRect(window, &rect) ? rect : RECT{};
}

RECT WindowRectOf(HWND window) noexcept {
  RECT rect;
  return GetWindowRect(window, &rect) ? rect : RECT{};
}

void MoveWindowTo(HWND window, const RECT& rect) noexcept {
  MoveWindow(window, rect.left, rect.top, RectWidth(rect), RectHeight(rect), TRUE);
}

POINT CursorIn(HWND window) noexcept {
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(window, &cursor);
  return cursor;
}

RECT LayerArea(const DrawAttribute& layer, const RECT& bounds) noexcept {
  return RectAt({bounds.left + layer.left, bounds.top + layer.top}, layer.width ? layer.width : RectWidth(bounds),
                layer.height ? layer.height : RectHeight(bounds));
}

RECT LayerAreaToEdge(const DrawAttribute& layer, const RECT& bounds) noexcept {
  RECT area = LayerArea(layer, bounds);
  // A shape of negative size extends backwards, which a text cannot.
  const auto isOpen = [&](int size) { return size == 0 || (size < 0 && layer.kind == LayerKind::Text); };
  if (isOpen(layer.width)) area.right = bounds.right;
  if (isOpen(layer.height)) area.bottom = bounds.bottom;
  return area;
}

void FillSolid(HDC dc, const RECT& area, COLORREF color) noexcept {
  SetBkColor(dc, color);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
}

void CopyPixels(HDC dest, POINT to, HDC source, const RECT& from, DWORD operation) noexcept {
  if (source) BitBlt(dest, to.x, to.y, RectWidth(from), RectHeight(from), source, from.left, from.top, operation);
}

void BlendPixels(HDC dest, POINT to, HDC source, const RECT& from, int opacity) noexcept {
  const int width = RectWidth(from);
  const int height = RectHeight(from);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(opacity), 0};
  if (source) AlphaBlend(dest, to.x, to.y, width, height, source, from.left, from.top, width, height, blend);
}

UINT TextFormat(const TextAttribute& layer) noexcept {
  UINT format = layer.singleline ? DT_SINGLELINE : DT_WORDBREAK | DT_NOCLIP;
  if (layer.horzalign == HorzAlign::Center) format |= DT_CENTER;
  if (layer.horzalign == HorzAlign::Right) format |= DT_RIGHT;
  if (layer.vertalign != VertAlign::Top) format |= layer.vertalign == VertAlign::Bottom ? DT_BOTTOM : DT_VCENTER;
  if (layer.ellipsis) format |= DT_END_ELLIPSIS;
  return format;
}

SIZE TextExtent(HDC dc, std::wstring_view text) noexcept {
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent);
  return extent;
}

}  // namespace ZarnUI
