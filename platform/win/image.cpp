#include "platform/win/image.h"

#include <gdiplus.h>

#include <algorithm>
#include <vector>

namespace win {
namespace {

constexpr BYTE kOpaque = 255;
constexpr int kPixelBytes = sizeof(RGBQUAD);
constexpr WORD kPixelBits = 32;

std::optional<CLSID> FindEncoder(const GUID& format) {
  UINT count = 0;
  UINT bytes = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok) return {};
  // The records are followed by their texts.
  std::vector<Gdiplus::ImageCodecInfo> encoders(bytes / sizeof(Gdiplus::ImageCodecInfo) + 1);
  if (Gdiplus::GetImageEncoders(count, bytes, encoders.data()) != Gdiplus::Ok) return {};
  for (const auto& encoder : std::span{encoders}.first(count))
    if (encoder.FormatID == format) return encoder.Clsid;
  return {};
}

}  // namespace

BITMAPINFO DescribeDib(int width, int height) noexcept {
  return {{sizeof(BITMAPINFOHEADER), width, -height, 1, kPixelBits, BI_RGB, 0, 0, 0, 0, 0}, {}};
}

template <class Source>
bool Image::Decode(Source source) {
  Destroy();
  if (!source || !StartGdiplus()) return false;
  Gdiplus::Bitmap decoded{source};
  if (decoded.GetLastStatus() != Gdiplus::Ok) return false;
  if (!Allocate(static_cast<int>(decoded.GetWidth()), static_cast<int>(decoded.GetHeight()))) return false;

  const Gdiplus::Rect whole{0, 0, Width(), Height()};
  Gdiplus::BitmapData data{decoded.GetWidth(),   decoded.GetHeight(), Width() * kPixelBytes,
                           PixelFormat32bppARGB, pixels_.data(),      0};
  constexpr UINT kIntoOurBuffer = Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf;
  if (decoded.LockBits(&whole, kIntoOurBuffer, PixelFormat32bppARGB, &data) != Gdiplus::Ok) {
    Destroy();
    return false;
  }
  decoded.UnlockBits(&data);
  // A palette may have transparent entries, which the pixel format does not tell.
  hasAlpha_ = Gdiplus::IsAlphaPixelFormat(decoded.GetPixelFormat()) ||
              std::ranges::any_of(pixels_, [](RGBQUAD pixel) { return pixel.rgbReserved != kOpaque; });
  return true;
}

template <class Blit, class... Extra>
bool Image::Transfer(Blit blit, HDC dc, const RECT& to, const RECT& from, Extra... extra) const noexcept {
  if (IsNull()) return false;
  const BitmapDC source{dc, bitmap_};
  return blit(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, source, from.left, from.top,
              from.right - from.left, from.bottom - from.top, extra...);
}

bool Image::Load(const wchar_t* path) { return Decode(path); }

bool Image::Load(IStream* stream) { return Decode(stream); }

bool Image::LoadFromResource(HINSTANCE module, const wchar_t* name) {
  Destroy();
  const Bitmap loaded{static_cast<HBITMAP>(LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))};
  BITMAP shape{};
  if (!loaded || !GetObjectW(loaded, sizeof shape, &shape) || !Allocate(shape.bmWidth, shape.bmHeight)) return false;
  BITMAPINFO info = DescribeDib(Width(), Height());
  if (!GetDIBits(WindowDC{nullptr}, loaded, 0, Height(), pixels_.data(), &info, DIB_RGB_COLORS)) {
    Destroy();
    return false;
  }
  // Most 32-bit bitmaps leave the fourth byte unused, as zero.
  hasAlpha_ = shape.bmBitsPixel == kPixelBits &&
              std::ranges::any_of(pixels_, [](RGBQUAD pixel) { return pixel.rgbReserved != 0; });
  return true;
}

bool Image::Save(IStream* stream, const GUID& format) {
  if (IsNull() || !StartGdiplus()) return false;
  const std::optional<CLSID> encoder = FindEncoder(format);
  Gdiplus::Bitmap view{Width(), Height(), Width() * kPixelBytes, hasAlpha_ ? PixelFormat32bppARGB : PixelFormat32bppRGB,
                       reinterpret_cast<BYTE*>(pixels_.data())};
  return encoder && view.Save(stream, &*encoder, nullptr) == Gdiplus::Ok;
}

void Image::Destroy() noexcept {
  bitmap_.Reset();
  pixels_ = {};
  size_ = {};
  hasAlpha_ = false;
}

void Image::Premultiply() noexcept {
  if (!hasAlpha_) return;
  GdiFlush();
  for (RGBQUAD& pixel : pixels_)
    for (BYTE* colour : {&pixel.rgbBlue, &pixel.rgbGreen, &pixel.rgbRed})
      *colour = static_cast<BYTE>(*colour * pixel.rgbReserved / kOpaque);
}

bool Image::Draw(HDC dc, const RECT& to, const RECT& from) const noexcept {
  return hasAlpha_ ? AlphaBlend(dc, to, from, kOpaque) : Transfer(StretchBlt, dc, to, from, SRCCOPY);
}

bool Image::AlphaBlend(HDC dc, const RECT& to, const RECT& from, BYTE opacity) const noexcept {
  const BYTE format = hasAlpha_ ? AC_SRC_ALPHA : 0;
  return Transfer(::AlphaBlend, dc, to, from, BLENDFUNCTION{AC_SRC_OVER, 0, opacity, format});
}

bool Image::TransparentBlt(HDC dc, const RECT& to, const RECT& from, COLORREF key) const noexcept {
  return Transfer(::TransparentBlt, dc, to, from, key);
}

bool Image::StartGdiplus() noexcept {
  if (!gdiplus_ || !*gdiplus_) gdiplus_.emplace();
  return static_cast<bool>(*gdiplus_);
}

bool Image::Allocate(int width, int height) noexcept {
  if (width <= 0 || height <= 0) return false;
  const BITMAPINFO info = DescribeDib(width, height);
  void* bits = nullptr;
  bitmap_.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap_) return false;
  pixels_ = {static_cast<RGBQUAD*>(bits), static_cast<size_t>(width) * height};
  size_ = {width, height};
  return true;
}

}  // namespace win
