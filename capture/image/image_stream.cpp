#include "capture/image/image_stream.h"

#include <gdiplus.h>

#include "framework/util/geometry.h"
#include "platform/com/values.h"
#include "platform/win/gdiplus_token.h"
#include "platform/win/module.h"

namespace {

constexpr Gdiplus::ARGB kGround = 0x0A0A0A64;

// How a picture is drawn at its new size.
enum class Scaling { Fit, Stretch };

bool Draw(Gdiplus::Image& source, Gdiplus::Bitmap& target, Scaling scaling) {
  const int width = static_cast<int>(source.GetWidth());
  const int height = static_cast<int>(source.GetHeight());
  RECT area{0, 0, static_cast<LONG>(target.GetWidth()), static_cast<LONG>(target.GetHeight())};
  if (width == 0 || height == 0 || IsRectEmpty(&area)) return false;

  Gdiplus::Graphics graphics{&target};
  if (scaling == Scaling::Fit) {
    const Gdiplus::SolidBrush ground{Gdiplus::Color{kGround}};
    graphics.FillRectangle(&ground, 0, 0, RectWidth(area), RectHeight(area));
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBilinear);
    area = CalcFitRect(area, width, height, 0);
  }
  // Otherwise the filter mixes the emptiness around the picture into its edges, which a JPEG shows as dark lines.
  Gdiplus::ImageAttributes mirrored;
  mirrored.SetWrapMode(Gdiplus::WrapModeTileFlipXY, Gdiplus::Color{}, FALSE);
  return graphics.DrawImage(&source, Gdiplus::Rect{area.left, area.top, RectWidth(area), RectHeight(area)}, 0, 0, width,
                            height, Gdiplus::UnitPixel, &mirrored) == Gdiplus::Ok;
}

// `Source` is a file's name or a stream.
template <class Source>
bool Convert(Source source, const wchar_t* destination, SIZE size, Scaling scaling, ImageFormat format,
             IStream* alsoTo) {
  const win::GdiplusToken gdiplus;
  if (!gdiplus) return false;
  Gdiplus::Image picture{source};
  if (picture.GetLastStatus() != Gdiplus::Ok) return false;
  // Not made from a graphics context of the picture: GDI+ has none for a picture with a palette.
  Gdiplus::Bitmap resized{size.cx, size.cy, PixelFormat32bppARGB};
  resized.SetResolution(picture.GetHorizontalResolution(), picture.GetVerticalResolution());
  if (!Draw(picture, resized, scaling)) return false;

  CLSID encoder{};
  GetEncoderByFormat(format == ImageFormat::Unknown ? GetImageFormatFromInitial(destination) : format, &encoder);
  if (alsoTo) resized.Save(alsoTo, &encoder, nullptr);
  return resized.Save(destination, &encoder, nullptr) == Gdiplus::Ok;
}

}  // namespace

RECT CalcFitRect(RECT target, int sourceWidth, int sourceHeight, int) {
  if (IsRectEmpty(&target) || sourceWidth <= 0 || sourceHeight <= 0) return {};
  const auto ratio = [](int a, int b) { return static_cast<float>(a) / static_cast<float>(b); };
  const auto scaled = [](int side, float factor) { return static_cast<int>(static_cast<float>(side) * factor); };

  SIZE fitted{RectWidth(target), RectHeight(target)};
  if (ratio(fitted.cx, fitted.cy) <= ratio(sourceWidth, sourceHeight))
    fitted.cy = scaled(sourceHeight, ratio(fitted.cx, sourceWidth));
  else
    fitted.cx = scaled(sourceWidth, ratio(fitted.cy, sourceHeight));
  const LONG left = (RectWidth(target) - fitted.cx) / 2;
  const LONG top = (RectHeight(target) - fitted.cy) / 2;
  return {left, top, left + fitted.cx, top + fitted.cy};
}

bool CImageStream::FromStream(IStream* source, const wchar_t* destination, int width, int height, ImageFormat format) {
  return Convert(source, destination, {width, height}, Scaling::Fit, format, nullptr);
}

bool CImageStream::FromResource(UINT id, const wchar_t* type, const wchar_t* destination, int width, int height,
                                ImageFormat format) {
  ComPtr<IStream> stream;
  return LoadResourceStream(id, type, stream.GetAddressOf()) &&
         FromStream(stream.Get(), destination, width, height, format);
}

bool CImageStream::FromFile(const wchar_t* source, const wchar_t* destination, int width, int height,
                            IStream** alsoTo) {
  return Convert(source, destination, {width, height}, Scaling::Stretch, ImageFormat::Unknown,
                 alsoTo ? *alsoTo : nullptr);
}

bool CImageStream::LoadResourceStream(UINT id, const wchar_t* type, IStream** stream) {
  const std::string_view bytes = win::ResourceBytes(nullptr, type, MAKEINTRESOURCEW(id));
  if (bytes.empty()) return false;
  win::GlobalMemory block{GlobalAlloc(GMEM_MOVEABLE, bytes.size())};
  auto* const first = static_cast<char*>(block ? GlobalLock(block) : nullptr);
  if (!first) return false;
  bytes.copy(first, bytes.size());
  GlobalUnlock(block);
  if (FAILED(CreateStreamOnHGlobal(block, TRUE, stream))) return false;
  block.Detach();
  return true;
}
