// Times the registered control on this display, and prints three medians in milliseconds: a bare grab, dim and present;
// the control from the call to its first frame; and one frame of dragging a 300 x 200 selection.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/win/gdi.h"
#include "tests/support/backdrop.h"
#include "tests/support/capture_user.h"
#include "tests/support/server.h"

namespace {

using Clock = std::chrono::steady_clock;
using test::Backdrop;
using test::CaptureUser;

constexpr int kStarts = 15;
constexpr int kFrames = 200;

// When each of the capture's frames had reached the screen.
std::vector<Clock::time_point> g_frames;

// Wine sends what was painted to the display when the thread finds no message; reading a pixel waits for it to arrive.
Clock::time_point Present() {
  MSG none;
  PeekMessageW(&none, nullptr, WM_APP, WM_APP, PM_NOREMOVE);
  GetPixel(win::WindowDC{nullptr}, 0, 0);
  return Clock::now();
}

LRESULT CALLBACK TimeFrames(int code, WPARAM removal, LPARAM lParam) {
  MSG& next = *reinterpret_cast<MSG*>(lParam);
  if (code == HC_ACTION && removal == PM_REMOVE && next.message == WM_PAINT &&
      (GetWindowLongW(next.hwnd, GWL_STYLE) & WS_SYSMENU)) {
    DispatchMessageW(&next);
    g_frames.push_back(Present());
    next.message = WM_NULL;
  }
  return CallNextHookEx(nullptr, code, removal, lParam);
}

double Median(std::vector<Clock::duration> times) {
  std::ranges::sort(times);
  return std::chrono::duration<double, std::milli>{times.at(times.size() / 2)}.count();
}

Clock::duration TimeBareStart() {
  const auto [x, y, width, height] = Backdrop::Area();
  const auto start = Clock::now();
  const win::WindowDC screen{nullptr};
  const win::Canvas clear{screen, width, height};
  const win::Canvas dimmed{screen, width, height};
  BitBlt(clear, 0, 0, width, height, screen, x, y, SRCCOPY);
  AlphaBlend(dimmed, 0, 0, width, height, clear, 0, 0, width, height, {AC_SRC_OVER, 0, 180, 0});
  const win::Window window{CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"STATIC", nullptr, WS_POPUP | WS_VISIBLE,
                                           x, y, width, height, nullptr, nullptr, nullptr, nullptr)};
  BitBlt(win::PaintDC{window}, 0, 0, width, height, dimmed, 0, 0, SRCCOPY);
  return Present() - start;
}

Clock::duration TimeStart(IScreenCapture* control) {
  g_frames.clear();
  const auto start = Clock::now();
  CaptureUser::Run(control, [](CaptureUser& user) { user.Tap(VK_ESCAPE); });
  return g_frames.at(0) - start;
}

std::vector<Clock::duration> TimeDrag(IScreenCapture* control) {
  std::vector<Clock::duration> times;
  CaptureUser::Run(control, [&](CaptureUser& user) {
    user.Select({200, 200, 500, 400});
    user.PressAt({300, 300});
    for (int step = 1; step <= kFrames; ++step) {
      g_frames.clear();
      const auto start = Clock::now();
      user.MoveTo({300 + 3 * step, 300 + step});
      times.push_back(g_frames.at(0) - start);
    }
    user.Lift();
    user.Tap(VK_ESCAPE);
    user.Tap(VK_ESCAPE);
  });
  return times;
}

using CaptureBench = test::RegisteredServer;

TEST_F(CaptureBench, Measure) {
  const Backdrop backdrop;
  const auto control = test::CreateControl<IScreenCapture>(CLSID_ScreenCapture);
  const win::Unique<HHOOK, UnhookWindowsHookEx> hook{
      SetWindowsHookExW(WH_GETMESSAGE, TimeFrames, nullptr, GetCurrentThreadId())};

  // In turns, so that a change in the machine's load falls on both alike.
  std::vector<Clock::duration> bare, starts;
  for (int round = 0; round < kStarts; ++round) {
    ASSERT_TRUE(backdrop.AwaitShown());
    bare.push_back(TimeBareStart());
    ASSERT_TRUE(backdrop.AwaitShown());
    starts.push_back(TimeStart(control.Get()));
  }
  printf("medians %.3f %.3f %.3f\n", Median(bare), Median(starts), Median(TimeDrag(control.Get())));
}

}  // namespace
