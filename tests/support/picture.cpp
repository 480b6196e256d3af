#include "tests/support/picture.h"

#include <objidl.h>

#include <gdiplus.h>

#include <algorithm>

#include "framework/util/geometry.h"
#include "platform/win/gdi.h"
#include "platform/win/gdiplus_token.h"
#include "tests/support/files.h"

namespace test {
namespace {

constexpr CLSID kPngEncoder{0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// Converts either way between a COLORREF and the pixel of a 32-bit DIB.
DWORD SwapRedAndBlue(DWORD pixel) { return RGB(GetBValue(pixel), GetGValue(pixel), GetRValue(pixel)); }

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

int Picture::Count(COLORREF colour) const { return static_cast<int>(std::ranges::count(pixels, colour)); }

void Picture::Keep(std::string_view name) const {
  const auto folder = BuildFolder() / "screenshots";
  std::filesystem::create_directories(folder);
  std::vector<DWORD> bits(pixels.size());
  std::ranges::transform(pixels, bits.begin(), SwapRedAndBlue);

  const win::GdiplusToken gdiplus;
  Gdiplus::Bitmap bitmap{width, height, width * 4, PixelFormat32bppRGB, reinterpret_cast<BYTE*>(bits.data())};
  bitmap.Save((folder / name).concat(".png").c_str(), &kPngEncoder, nullptr);
}

}  // namespace test
