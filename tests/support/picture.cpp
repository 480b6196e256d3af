#include "tests/support/picture.h"

#include <objidl.h>

#include <gdiplus.h>

#include <algorithm>
#include <cstdlib>

#include "framework/util/geometry.h"
#include "platform/win/gdi.h"
#include "platform/win/gdiplus_token.h"
#include "tests/support/files.h"

namespace test {
namespace {

constexpr CLSID kPngEncoder{0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// Converts either way between a COLORREF and the pixel of a 32-bit DIB.
DWORD SwapRedAndBlue(DWORD pixel) { return RGB(GetBValue(pixel), GetGValue(pixel), GetRValue(pixel)); }

Picture OfBitmap(HBITMAP bitmap) {
  BITMAP shape{};
  if (!GetObjectW(bitmap, sizeof shape, &shape)) return {};
  return Picture::Of(win::BitmapDC{nullptr, bitmap}, {0, 0, shape.bmWidth, shape.bmHeight});
}

}  // namespace

Picture Picture::Of(HDC dc, const RECT& area) {
  Picture picture{RectWidth(area), RectHeight(area), {}};
  const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), picture.width, -picture.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
  void* bits = nullptr;
  const win::Canvas copy{dc, win::Bitmap{CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0)}};
  if (!BitBlt(copy, 0, 0, picture.width, picture.height, dc, area.left, area.top, SRCCOPY)) return {};
  GdiFlush();
  const auto* first = static_cast<const DWORD*>(bits);
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  std::transform(first, first + picture.pixels.size(), picture.pixels.begin(), SwapRedAndBlue);
  return picture;
}

Picture Picture::OfScreen(const RECT& area) { return Of(win::WindowDC{nullptr}, area); }

Picture Picture::OfWindow(HWND window) {
  RECT area{};
  GetWindowRect(window, &area);
  return OfScreen(area);
}

Picture Picture::OfFile(const std::filesystem::path& path) {
  const win::GdiplusToken gdiplus;
  win::Bitmap bitmap;
  Gdiplus::Bitmap{path.c_str()}.GetHBITMAP(Gdiplus::Color{Gdiplus::Color::Black}, bitmap.Put());
  return OfBitmap(bitmap);
}

Picture Picture::OfClipboard() {
  if (!OpenClipboard(nullptr)) return {};
  Picture picture = OfBitmap(static_cast<HBITMAP>(GetClipboardData(CF_BITMAP)));
  CloseClipboard();
  return picture;
}

double Picture::DistanceTo(const Picture& other) const {
  if (pixels.empty() || width != other.width || height != other.height) return 255;
  double sum = 0;
  for (size_t i = 0; i < pixels.size(); ++i) sum += ColourDistance(pixels[i], other.pixels[i]);
  return sum / static_cast<double>(pixels.size());
}

int Picture::Count(COLORREF colour) const { return static_cast<int>(std::ranges::count(pixels, colour)); }

void Picture::Keep(std::string_view name) const {
  const auto folder = BuildFolder() / "screenshots";
  std::filesystem::create_directories(folder);
  Save((folder / name).concat(".png"));
}

void Picture::Save(const std::filesystem::path& png) const {
  std::vector<DWORD> bits(pixels.size());
  std::ranges::transform(pixels, bits.begin(), SwapRedAndBlue);

  const win::GdiplusToken gdiplus;
  Gdiplus::Bitmap bitmap{width, height, width * 4, PixelFormat32bppRGB, reinterpret_cast<BYTE*>(bits.data())};
  bitmap.Save(png.c_str(), &kPngEncoder, nullptr);
}

int ColourDistance(COLORREF a, COLORREF b) {
  return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                   std::abs(GetBValue(a) - GetBValue(b))});
}

}  // namespace test
