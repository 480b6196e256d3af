#include <gtest/gtest.h>

#include <array>

#include "capture/rectangles.h"
#include "capture/tracker/track.h"
#include "platform/win/gdi.h"
#include "tests/support/picture.h"

namespace {

using enum TrackerHit;
using test::Picture;

constexpr unsigned kCaptureStyle = CTrack::kSolidLine | CTrack::kResizeInside;
constexpr RECT kRect{10, 10, 110, 60};
constexpr RECT kSheet{0, 0, 130, 80};
constexpr COLORREF kBlue = RGB(10, 124, 202);
constexpr COLORREF kWhite = RGB(255, 255, 255);

std::array<LONG, 4> Sides(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

template <class Base = CTrack>
struct Tracker : Base {
  Tracker(unsigned style, const RECT& rect) {
    this->SetStyle(style);
    this->SetRect(rect);
  }
};

struct Sheet : win::Canvas {
  Sheet() : Canvas{win::WindowDC{nullptr}, kSheet.right, kSheet.bottom} {
    PatBlt(*this, 0, 0, kSheet.right, kSheet.bottom, WHITENESS);
  }
  Picture Look() const { return Picture::Of(*this, kSheet); }
};

win::Window MakeWindow(int x, int y, HWND parent = nullptr) {
  const DWORD style = parent ? WS_CHILD : WS_POPUP;
  return win::Window{CreateWindowW(L"STATIC", nullptr, style, x, y, 200, 200, parent, nullptr, nullptr, nullptr)};
}

// The box around all points with this hit.
RECT AreaOf(const CCustomTrack& tracker, TrackerHit hit) {
  RECT area{};
  for (int y = kSheet.top; y < kSheet.bottom; ++y) {
    for (int x = kSheet.left; x < kSheet.right; ++x) {
      const RECT pixel{x, y, x + 1, y + 1};
      if (tracker.HitTest(x, y) == hit) UnionRect(&area, &area, &pixel);
    }
  }
  return area;
}

TEST(Tracker, PlacesItsPartsByStyleSizeAndInversion) {
  const struct {
    unsigned style;
    RECT rect;
    TrackerHit part;
    RECT area;
  } cases[] = {
      {kCaptureStyle, kRect, TopLeft, {9, 9, 13, 13}},
      {kCaptureStyle, kRect, TopRight, {107, 9, 111, 13}},
      {kCaptureStyle, kRect, BottomRight, {107, 57, 111, 61}},
      {kCaptureStyle, kRect, BottomLeft, {9, 57, 13, 61}},
      {kCaptureStyle, kRect, Top, {58, 9, 62, 13}},
      {kCaptureStyle, kRect, Right, {107, 33, 111, 37}},
      {kCaptureStyle, kRect, Bottom, {58, 57, 62, 61}},
      {kCaptureStyle, kRect, Left, {9, 33, 13, 37}},
      {kCaptureStyle, kRect, Inside, {9, 9, 111, 61}},
      {kCaptureStyle, {110, 10, 10, 60}, TopRight, {9, 9, 13, 13}},
      {kCaptureStyle, {110, 60, 10, 10}, BottomRight, {9, 9, 13, 13}},
      {kCaptureStyle, {10, 60, 110, 10}, Bottom, {58, 9, 62, 13}},
      {kCaptureStyle, {10, 10, 16, 60}, Left, {9, 33, 12, 36}},
      {kCaptureStyle, {10, 10, 26, 60}, Top, {}},
      {kCaptureStyle, {10, 10, 27, 60}, Top, {16, 9, 20, 13}},
      {CTrack::kResizeOutside, kRect, TopLeft, {7, 7, 11, 11}},
      {CTrack::kResizeOutside, kRect, Inside, kRect},
      {CTrack::kResizeOutside | CTrack::kHatchedBorder, kRect, Inside, {7, 7, 113, 63}},
      {CTrack::kDottedLine | CTrack::kHatchedBorder, kRect, Inside, {6, 6, 114, 64}},
      {CTrack::kSolidLine, kRect, TopLeft, {}},
  };
  for (const auto& test : cases)
    EXPECT_EQ(Sides(AreaOf(Tracker{test.style, test.rect}, test.part)), Sides(test.area)) << "case " << &test - cases;
}

TEST(Tracker, PaintsEachStyle) {
  constexpr COLORREF kInverse = kBlue ^ kWhite;
  const struct {
    unsigned style;
    COLORREF colour;
    int count;
  } cases[] = {
      {CTrack::kSolidLine, kBlue, 102 * 52 - 100 * 50}, {CTrack::kDottedLine, kBlue, 102 * 52 - 100 * 50},
      {CTrack::kResizeInside, kBlue, 8 * 16},           {kCaptureStyle, kBlue, 102 * 52 - 100 * 50 + 4 * 9 + 4 * 12},
      {CTrack::kResizeOutside, kBlue, 8 * 16},          {CTrack::kHatchedBorder, kInverse, 106 * 56 - 100 * 50},
      {CTrack::kHatchInside, kInverse, 98 * 48},
  };
  for (const auto& [style, colour, count] : cases) {
    const Sheet sheet;
    SetViewportOrgEx(sheet, 500, 500, nullptr);
    Tracker{style, {110, 60, 10, 10}}.Paint(sheet);
    const Picture painted = sheet.Look();
    EXPECT_EQ(painted.Count(colour), count) << "style " << style;
    EXPECT_EQ(painted.Count(kWhite), kSheet.right * kSheet.bottom - count) << "style " << style;
  }
}

// The loop takes its steps from the queue, so they can be posted before it starts.
bool Drag(CCustomTrack& tracker, HWND owner, POINT from, const std::vector<POINT>& moves, POINT lift, bool allowInvert,
          HWND clipWindow = nullptr) {
  for (const POINT& move : moves) PostMessageW(owner, WM_MOUSEMOVE, 0, MAKELPARAM(move.x, move.y));
  PostMessageW(owner, WM_LBUTTONUP, 0, MAKELPARAM(lift.x, lift.y));
  return tracker.TrackAt(owner, from.x, from.y, allowInvert, clipWindow);
}

TEST(Tracker, DragsWithinTheMinimumSize) {
  const struct {
    POINT from, to;
    bool allowInvert;
    RECT rect;
  } cases[] = {
      {{50, 30}, {-20, 35}, true, {-60, 15, 40, 65}},  // Moved, past the window's edge.
      {{60, 10}, {90, 20}, true, {10, 20, 110, 60}},   // The top handle ignores x.
      {{10, 35}, {107, 0}, true, {102, 10, 110, 60}},  // Held before the opposite edge,
      {{10, 35}, {113, 0}, true, {118, 10, 110, 60}},  // and after it.
      {{10, 35}, {150, 0}, true, {150, 10, 110, 60}}, {{10, 35}, {150, 0}, false, {102, 10, 110, 60}},
      {{109, 59}, {0, 0}, false, {10, 10, 18, 18}},
  };
  const win::Window owner = MakeWindow(0, 0);
  for (const auto& test : cases) {
    Tracker tracker{kCaptureStyle, kRect};
    EXPECT_TRUE(Drag(tracker, owner, test.from, {test.to}, test.to, test.allowInvert));
    EXPECT_EQ(Sides(tracker.GetRect()), Sides(test.rect)) << "case " << &test - cases;
    EXPECT_FALSE(GetCapture());
  }
}

TEST(Tracker, ChangesNothingWithoutAMoveOrWithoutTheMouse) {
  const win::Window owner = MakeWindow(0, 0);
  Tracker tracker{kCaptureStyle, kRect};
  EXPECT_FALSE(Drag(tracker, owner, {10, 10}, {}, {30, 30}, true));
  EXPECT_FALSE(tracker.TrackAt(owner, 5, 5, true, nullptr));

  const win::Window other = MakeWindow(0, 0);
  SetCapture(other);
  EXPECT_FALSE(Drag(tracker, owner, {10, 10}, {{30, 30}}, {30, 30}, true));
  EXPECT_EQ(GetCapture(), other.Get());
  EXPECT_EQ(Sides(tracker.GetRect()), Sides(kRect));
}

// Has the plain tracker draw on a sheet, and notes what the sheet shows after each call.
struct FrameRecorder : CCustomTrack {
  void DrawDragFrame(const RECT* rect, HWND clipWindow, HDC, HWND owner) override {
    CCustomTrack::DrawDragFrame(rect, clipWindow, sheet, owner);
    frames.push_back(sheet.Look());
  }
  Sheet sheet;
  std::vector<Picture> frames;
};

// Half of the frame's pixels are inverted, and nothing else.
void ExpectFrame(const Picture& shown, const RECT& frame, int width) {
  const RECT hole = Grown(frame, -width);
  int inverted = 0;
  for (int y = frame.top; y < frame.bottom; ++y) {
    for (int x = frame.left; x < frame.right; ++x) inverted += !PtInRect(&hole, {x, y}) && shown.At(x, y) != kWhite;
  }
  EXPECT_EQ(inverted, (RectWidth(frame) * RectHeight(frame) - RectWidth(hole) * RectHeight(hole)) / 2);
  EXPECT_EQ(shown.Count(kWhite), kSheet.right * kSheet.bottom - inverted);
}

TEST(Tracker, ThePlainFrameFollowsTheDragInTheClipWindowAndLeavesNoTrace) {
  const win::Window clipWindow = MakeWindow(300, 300);
  const win::Window owner = MakeWindow(3, 2, clipWindow);
  for (const auto& [style, width] : {std::pair<unsigned, int>{CTrack::kSolidLine, 1}, {CTrack::kHatchedBorder, 3}}) {
    Tracker<FrameRecorder> tracker{style, kRect};
    ASSERT_TRUE(Drag(tracker, owner, {50, 30}, {{51, 32}, {55, 40}}, {56, 40}, true, clipWindow));
    ASSERT_EQ(tracker.frames.size(), 4u);
    ExpectFrame(tracker.frames[0], {14, 14, 114, 64}, width);
    ExpectFrame(tracker.frames[2], {18, 22, 118, 72}, width);
    EXPECT_TRUE(tracker.frames[3] == Sheet{}.Look());
  }
}

}  // namespace
