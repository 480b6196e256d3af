#pragma once

#include <windows.h>

#include <objidl.h>

#include <optional>
#include <span>

#include "platform/win/gdi.h"
#include "platform/win/gdiplus_token.h"

namespace win {

// Describes 32-bit pixels in rows from the top.
BITMAPINFO DescribeDib(int width, int height) noexcept;

// A picture that GDI+ decodes once into a 32-bit DIB section, from which GDI draws it. From its first load or save
// until it is destroyed, it keeps GDI+ running.
class Image {
 public:
  // A load first drops the picture held, so the image is empty after a failure.
  bool Load(const wchar_t* path);
  bool Load(IStream* stream);
  bool LoadFromResource(HINSTANCE module, const wchar_t* name);
  // The format is one of GDI+'s, such as ImageFormatPNG.
  bool Save(IStream* stream, const GUID& format);
  void Destroy() noexcept;

  bool IsNull() const noexcept { return !bitmap_; }
  int Width() const noexcept { return size_.cx; }
  int Height() const noexcept { return size_.cy; }
  HBITMAP Handle() const noexcept { return bitmap_; }

  // Scales each colour by its alpha, as blending expects. An image without an alpha channel stays as it is.
  void Premultiply() noexcept;

  // Each scales `from` onto `to`. Draw blends by the alpha channel if there is one, and copies otherwise.
  bool Draw(HDC dc, const RECT& to, const RECT& from) const noexcept;
  bool AlphaBlend(HDC dc, const RECT& to, const RECT& from, BYTE opacity) const noexcept;
  bool TransparentBlt(HDC dc, const RECT& to, const RECT& from, COLORREF key) const noexcept;

 private:
  bool StartGdiplus() noexcept;
  bool Allocate(int width, int height) noexcept;
  template <class Source>
  bool Decode(Source source);
  template <class Blit, class... Extra>
  bool Transfer(Blit blit, HDC dc, const RECT& to, const RECT& from, Extra... extra) const noexcept;

  std::optional<GdiplusToken> gdiplus_;
  Bitmap bitmap_;
  std::span<RGBQUAD> pixels_;  // The bitmap's own memory; rgbReserved is the alpha.
  SIZE size_{};
  bool hasAlpha_ = false;
};

}  // namespace win
