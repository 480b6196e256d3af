// The rectangle arithmetic and the GDI steps that every painter needs.
#pragma once

#include <windows.h>

#include <string_view>

#include "framework/util/geometry.h"
#include "ui/draw/layers.h"

namespace ZarnUI {

inline constexpr int kOpaque = 255;
// A little less than 2.55 as a double, so that 100 percent truncates to 254.
inline constexpr double kAlphaPerPercent = 2.55;

constexpr POINT TopLeft(const RECT& rect) noexcept { return {rect.left, rect.top}; }
constexpr RECT RectAt(POINT corner, int width, int height) noexcept {
  return {corner.x, corner.y, corner.x + width, corner.y + height};
}
// In the coordinates whose origin is the top-left corner of `frame`.
constexpr RECT RelativeTo(const RECT& rect, const RECT& frame) noexcept {
  return RectAt({rect.left - frame.left, rect.top - frame.top}, RectWidth(rect), RectHeight(rect));
}
constexpr RECT AtOrigin(const RECT& rect) noexcept { return RelativeTo(rect, rect); }
// Each side moves inwards by the margin of the same name.
constexpr RECT Deflated(const RECT& rect, const RECT& margins) noexcept {
  return {rect.left + margins.left, rect.top + margins.top, rect.right - margins.right, rect.bottom - margins.bottom};
}
RECT Intersection(const RECT& a, const RECT& b) noexcept;
bool Meets(const RECT& a, const RECT& b) noexcept;

// Empty if there is no such window. The window's rectangle is in screen coordinates.
RECT ClientRectOf(HWND window) noexcept;
RECT WindowRectOf(HWND window) noexcept;
// Repaints it too.
void MoveWindowTo(HWND window, const RECT& rect) noexcept;
// In the window's client coordinates.
POINT CursorIn(HWND window) noexcept;

// Where a layer lies within its owner's bounds. A size of 0 is the owner's size, or reaches to the owner's edge.
RECT LayerArea(const DrawAttribute& layer, const RECT& bounds) noexcept;
RECT LayerAreaToEdge(const DrawAttribute& layer, const RECT& bounds) noexcept;

// Leaves the colour as the context's background colour, which opaque text then gets.
void FillSolid(HDC dc, const RECT& area, COLORREF color) noexcept;
// Both do nothing for a null source.
void CopyPixels(HDC dest, POINT to, HDC source, const RECT& from, DWORD operation = SRCCOPY) noexcept;
void BlendPixels(HDC dest, POINT to, HDC source, const RECT& from, int opacity) noexcept;

// The DT_ flags of the layer's alignment, wrapping and ellipsis.
UINT TextFormat(const TextAttribute& layer) noexcept;
SIZE TextExtent(HDC dc, std::wstring_view text) noexcept;

}  // namespace ZarnUI
