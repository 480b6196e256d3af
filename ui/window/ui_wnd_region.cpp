// The outline of a shaped window.
#include <algorithm>
#include <span>
#include <vector>

#include "platform/win/image.h"
#include "ui/controls/frame.h"
#include "ui/controls/window_root.h"
#include "ui/draw/drawing.h"
#include "ui/window/ui_wnd.h"

namespace ZarnUI {
namespace {

constexpr COLORREF kKeyTolerance = 0x101010;

// Unites rectangles in batches, which is much faster than one at a time, while no single call gets too many.
class RegionBuilder {
 public:
  void Add(const RECT& rect) noexcept {
    RGNDATAHEADER& header = batch_->header;
    batch_->rects[header.nCount++] = rect;
    UnionRect(&header.rcBound, &header.rcBound, &rect);
    if (header.nCount == kBatchSize) Flush();
  }

  win::Region Finish() noexcept {
    Flush();
    return std::move(region_);
  }

 private:
  static constexpr DWORD kBatchSize = 2000;
  static constexpr RGNDATAHEADER kEmpty{sizeof(RGNDATAHEADER), RDH_RECTANGLES, 0, 0, {}};

  struct Batch {
    RGNDATAHEADER header = kEmpty;
    RECT rects[kBatchSize];
  };

  void Flush() noexcept {
    if (batch_->header.nCount == 0) return;
    const win::Region part{ExtCreateRegion(nullptr, sizeof(Batch), reinterpret_cast<const RGNDATA*>(batch_.get()))};
    // No region is better than one with holes.
    if (!part || CombineRgn(region_, region_, part, RGN_OR) == ERROR) region_.Reset();
    batch_->header = kEmpty;
  }

  std::unique_ptr<Batch> batch_ = std::make_unique<Batch>();
  win::Region region_{CreateRectRgn(0, 0, 0, 0)};
};

}  // namespace

void CUIWnd::DrawShape(HDC dc, const RECT& window) {
  RECT client = window;
  if (CZarnFrame* const frame = root_->GetFrame()) {
    frame->BlitBackground(dc, &window);
    frame->DrawSides(dc, window, nonClientActive_, TRUE);
    client = Deflated(window, frame->Margins());
  }
  if (IsRectEmpty(&client)) return;
  const RECT local = AtOrigin(client);
  const win::Canvas canvas{dc, local.right, local.bottom};
  root_->Paint(canvas, &local);
  CopyPixels(dc, TopLeft(client), canvas, local);
}

win::Region CUIWnd::CreateWindowRegion(COLORREF key) {
  const RECT window = AtOrigin(WindowRectOf(hwnd_));
  if (IsRectEmpty(&window)) return {};
  const win::WindowDC screen{hwnd_, win::WindowDC::Area::Whole};
  const win::Bitmap picture{CreateCompatibleBitmap(screen, window.right, window.bottom)};
  if (const win::BitmapDC dc{screen, picture})
    DrawShape(dc, window);
  else
    return {};
  return BitmapToRegion(picture, key, kKeyTolerance);
}

win::Region CUIWnd::BitmapToRegion(HBITMAP bitmap, COLORREF key, COLORREF tolerance) {
  BITMAP shape{};
  if (!bitmap || !GetObjectW(bitmap, sizeof shape, &shape)) return {};
  const size_t width = shape.bmWidth;
  std::vector<RGBQUAD> pixels(width * shape.bmHeight);
  BITMAPINFO info = win::DescribeDib(shape.bmWidth, shape.bmHeight);
  if (!GetDIBits(win::WindowDC{nullptr}, bitmap, 0, shape.bmHeight, pixels.data(), &info, DIB_RGB_COLORS)) return {};

  const auto isKey = [&](RGBQUAD pixel) {
    const auto within = [](int value, int lowest, int range) { return value >= lowest && value <= lowest + range; };
    return within(pixel.rgbRed, GetRValue(key), GetRValue(tolerance)) &&
           within(pixel.rgbGreen, GetGValue(key), GetGValue(tolerance)) &&
           within(pixel.rgbBlue, GetBValue(key), GetBValue(tolerance));
  };
  RegionBuilder region;
  for (LONG y = 0; y < shape.bmHeight; ++y) {
    const auto row = std::span{pixels}.subspan(y * width, width);
    const auto column = [&](auto place) { return static_cast<LONG>(place - row.begin()); };
    for (auto run = std::ranges::find_if_not(row, isKey); run != row.end();) {
      const auto end = std::find_if(run, row.end(), isKey);
      region.Add({column(run), y, column(end), y + 1});
      run = std::find_if_not(end, row.end(), isKey);
    }
  }
  return region.Finish();
}

}  // namespace ZarnUI
