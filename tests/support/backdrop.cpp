#include "tests/support/backdrop.h"

#include <cstdlib>

#include "framework/util/geometry.h"
#include "platform/win/gdi.h"
#include "tests/support/wait.h"

namespace test {
namespace {

// Left of the primary monitor, positions are negative.
int Zigzag(int position, int height) {
  const int period = 2 * height;
  return std::abs((position % period + period) % period - height);
}

const Picture& Whole() {
  static const Picture whole = Backdrop::Content(Backdrop::Area());
  return whole;
}

void Paint(HDC dc) {
  const Picture& content = Whole();
  const struct {
    BITMAPINFOHEADER header;
    DWORD masks[3];
  } format{{sizeof(BITMAPINFOHEADER), content.width, -content.height, 1, 32, BI_BITFIELDS, 0, 0, 0, 0, 0},
           {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)}};
  SetDIBitsToDevice(dc, 0, 0, content.width, content.height, 0, 0, 0, content.height, content.pixels.data(),
                    reinterpret_cast<const BITMAPINFO*>(&format), DIB_RGB_COLORS);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
  Paint(win::PaintDC{window});
  return 0;
}

}  // namespace

Backdrop::Backdrop() {
  WNDCLASSW kind{};
  kind.lpfnWndProc = WindowProc;
  kind.lpszClassName = L"Backdrop";
  RegisterClassW(&kind);
  const RECT area = Area();
  window_.Reset(CreateWindowExW(WS_EX_TOOLWINDOW, kind.lpszClassName, nullptr, WS_POPUP | WS_VISIBLE, area.left,
                                area.top, RectWidth(area), RectHeight(area), nullptr, nullptr, nullptr, nullptr));
  SetForegroundWindow(window_);
}

RECT Backdrop::Area() {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

Picture Backdrop::Content(const RECT& area) {
  Picture picture{RectWidth(area), RectHeight(area), {}};
  picture.pixels.reserve(static_cast<size_t>(picture.width) * picture.height);
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x)
      picture.pixels.push_back(RGB(40 + Zigzag(x, 113), 100 + Zigzag(y, 151), 120 + Zigzag((x + y) / 8, 131)));
  }
  return picture;
}

bool Backdrop::AwaitShown() const {
  return WaitUntil([] { return Picture::OfScreen(Area()) == Whole(); });
}

}  // namespace test
