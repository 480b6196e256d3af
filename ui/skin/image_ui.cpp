#include "ui/skin/image_ui.h"

#include <objbase.h>

#include <gdiplus.h>

#include <algorithm>
#include <string_view>

#include "ui/draw/drawing.h"

namespace {

bool NamesPng(std::wstring_view name) noexcept {
  constexpr std::wstring_view kEnding = L".png";
  constexpr int kLength = kEnding.size();
  return name.size() >= kEnding.size() &&
         CompareStringOrdinal(&name[name.size() - kLength], kLength, kEnding.data(), kLength, TRUE) == CSTR_EQUAL;
}

}  // namespace

bool CImage_UI::LoadFromFile(const wchar_t* path) {
  if (!image_.Load(path)) return false;
  if (NamesPng(path)) image_.Premultiply();
  return true;
}

bool CImage_UI::LoadFromResource(HINSTANCE module, const wchar_t* resource) {
  if (!image_.LoadFromResource(module, resource)) return false;
  if (!IS_INTRESOURCE(resource) && NamesPng(resource)) image_.Premultiply();
  return true;
}

bool CImage_UI::SaveToStream(Microsoft::WRL::ComPtr<IStream>& stream) {
  return SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, stream.ReleaseAndGetAddressOf())) &&
         image_.Save(stream.Get(), NamesPng(file) ? Gdiplus::ImageFormatPNG : Gdiplus::ImageFormatBMP);
}

bool CImage_UI::CanDraw(const RECT* dest, const RECT* source) const noexcept {
  return !image_.IsNull() && !IsRectEmpty(dest) && !IsRectEmpty(source);
}

bool CImage_UI::Draw(HDC dc, RECT* dest, RECT* source, bool transparent, BYTE alpha) {
  if (!CanDraw(dest, source)) return false;
  const int width = std::min(RectWidth(*dest), RectWidth(*source));
  const int height = std::min(RectHeight(*dest), RectHeight(*source));
  for (RECT* rect : {dest, source}) *rect = ZarnUI::RectAt(ZarnUI::TopLeft(*rect), width, height);
  return DrawStretched(dc, dest, source, transparent, alpha);
}

bool CImage_UI::DrawTiled(HDC dc, RECT* dest, RECT* source, bool transparent, BYTE alpha) {
  if (!CanDraw(dest, source)) return true;
  const int width = RectWidth(*source);
  const int height = RectHeight(*source);
  for (LONG y = dest->top; y < dest->bottom; y += height) {
    for (LONG x = dest->left; x < dest->right; x += width) {
      RECT tile = ZarnUI::RectAt({x, y}, width, height);
      Draw(dc, &tile, source, transparent, alpha);
    }
  }
  return true;
}

bool CImage_UI::DrawStretched(HDC dc, RECT* dest, RECT* source, bool transparent, BYTE alpha) {
  if (!CanDraw(dest, source)) return false;
  SetStretchBltMode(dc, HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  if (alpha < ZarnUI::kOpaque)
    image_.AlphaBlend(dc, *dest, *source, alpha);
  else if (transparent)
    image_.TransparentBlt(dc, *dest, *source, transparentColor);
  else
    image_.Draw(dc, *dest, *source);
  return true;
}
