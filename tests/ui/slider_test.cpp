/*
 * Drives a slider in a real window and compares the positions it reports, and the places of its
 * parts, with worked values. The fixture builds the window from markup and then subscribes to
 * PositionChanged, so the position set by the markup is not recorded. Gestures go either through
 * RealPointer, which waits until the window has handled each step, or as messages sent directly
 * where timing must not matter. The pixel values rest on the layout in kParts: a thumb's left edge
 * is 100 + 200 * (pos - min) / (max - min), rounded down.
 */
#include "ui/controls/slider.h"

#include "tests/ui/support/real_pointer.h"
#include "tests/ui/support/roads.h"

namespace {

using namespace ZarnUI;

// The track runs from 100 to 310, which leaves the thumb 200 pixels of travel.
constexpr char kParts[] = R"xml(
  <zarnpanel name="track" left="10" width="210" height="20"/>
  <zarnbutton name="pageup" height="20"/>
  <zarnbutton name="pagedown" height="20"/>
  <zarnbutton name="thumb" width="10" height="20"/>)xml";
constexpr int kY = 10;

class Slider : public test::SkinnedWindow {
 public:
  explicit Slider(const std::string& range, const std::string& parts = kParts)
      : SkinnedWindow{
            "<zarnslider name='slider' left='90' width='230' height='20' " + range + '>' + parts + "</zarnslider>",
            test::Entries{},
            {.size{400, 50}}} {
    slider.PositionChanged.Add(std::pair{this, &Slider::OnPosition});
  }

  std::pair<int, int> Span(const wchar_t* part) const {
    return {Find(part).GetRect().left, Find(part).GetRect().right};
  }

  // Looked up once, after the base class has built the controls; it stays valid only while the
  // slider is in the tree.
  CZarnSlider& slider = Find<CZarnSlider>(L"slider");
  std::vector<int> positions;

 private:
  void OnPosition(int position, CZarnSlider*) { positions.push_back(position); }
};

TEST(Slider, PlacesItsThumbByThePosition) {
  // A third of 200 is 66.7, which places the thumb at 166. An empty range leaves it at the start,
  // whatever the position. The page parts meet under the thumb's middle, hence the 5 added below.
  const std::pair<const char*, int> cases[] = {{"", 100},
                                               {"pos='50'", 200},
                                               {"min='20' max='40' pos='30'", 200},
                                               {"min='20' max='40' pos='40'", 300},
                                               {"max='3' pos='1'", 166},
                                               {"min='5' max='5' pos='9'", 100}};
  for (const auto& [range, left] : cases) {
    const Slider window{range};
    EXPECT_EQ(window.Span(L"thumb"), std::pair(left, left + 10)) << range;
    EXPECT_EQ(window.Span(L"pageup"), std::pair(100, left + 5)) << range;
    EXPECT_EQ(window.Span(L"pagedown"), std::pair(left + 5, 310)) << range;
  }
}

TEST(Slider, ReportsEachNewPositionOfADraggedThumb) {
  Slider window{"max='11'"};
  const test::RealPointer pointer{window};
  pointer.PressAt({105, kY});
  // From the grip at 105, 5 pixels give 5 * 11 / 200, still 0, and 100 pixels give 5.5, cut to 5.
  // At 206 the value is still 5, so nothing is reported, and 390 is held at the end, 11. A y of 40
  // is below the slider, but the drag goes on.
  for (const POINT to : {POINT{110, kY}, {205, kY}, {206, 40}, {390, 40}}) pointer.MoveTo(to);
  pointer.Release();
  // The button is up, so this move must not drag the thumb.
  pointer.MoveTo({301, kY});
  EXPECT_EQ(window.positions, (std::vector{5, 11}));
  EXPECT_EQ(window.Span(L"thumb"), std::pair(300, 310));
  EXPECT_EQ(window.Span(L"pageup"), std::pair(100, 305));

  pointer.PressAt({305, kY});
  pointer.MoveTo({50, kY});
  pointer.Release();
  EXPECT_EQ(window.positions.back(), 0) << "reached in a single move";
}

TEST(Slider, PagesForAsLongAsAPageIsHeld) {
  Slider window{"pos='5' page='40'"};
  const test::RealPointer pointer{window};
  // Paging goes on after the thumb has passed the pointer: at 85 its middle is at 275, beyond the
  // 250 being pressed. At the end of the range the repeats still report the same value, hence 100
  // twice. The second run starts from the 100 that the first one reached.
  for (const auto& [x, expected] :
       {std::pair{250, std::vector{45, 85, 100, 100}}, std::pair{120, std::vector{60, 20, 0, 0}}}) {
    window.positions.clear();
    pointer.PressAt({x, kY});
    ASSERT_TRUE(test::WaitUntil([&] { return window.positions.size() >= 4; }));
    pointer.Release();
    // More repeats may arrive before the release, so only the first four are compared.
    window.positions.resize(4);
    EXPECT_EQ(window.positions, expected);
    EXPECT_TRUE(window.Skin().GetTimersById(CZarnSlider::kRepeatTimer).empty());
  }
}

TEST(Slider, StopsPagingWhenItLosesTheMouse) {
  Slider window{""};
  window.Send(WM_LBUTTONDOWN, {250, kY});
  // The timer messages are sent by hand, so nothing depends on real delays. The press pages by the
  // default step of 1, and the repeat after the lost capture must add nothing.
  SendMessageW(window.Hwnd(), WM_TIMER, CZarnSlider::kHoldTimer, 0);
  ReleaseCapture();
  SendMessageW(window.Hwnd(), WM_TIMER, CZarnSlider::kRepeatTimer, 0);
  EXPECT_EQ(window.positions, std::vector{1});
}

TEST(Slider, GoesOnWithoutAPressedPartThatLeavesByAnyRoad) {
  for (const std::wstring part : {L"thumb", L"pagedown"}) {
    for (const test::Road road : test::kRoads) {
      const bool paged = part == L"pagedown";
      SCOPED_TRACE(testing::Message() << (paged ? "pagedown " : "thumb ") << road);
      Slider window{"pos='50' page='10'"};
      const test::RealPointer pointer{window};
      pointer.PressAt(test::CenterOf(window.Find(part)));
      // Keeps a part taken by RemoveChild alive during the later gestures, so the slider must let
      // go of it even though it still exists.
      const auto kept = test::TakeAway(road, {&window.Find(part)});
      EXPECT_TRUE(window.Skin().GetTimersById(CZarnSlider::kHoldTimer).empty()) << "the press has ended with its part";
      pointer.MoveTo({150, kY});
      pointer.Release();
      // The press on "pagedown" had already stepped from 50 to 60; a thumb that was not moved
      // reports nothing.
      EXPECT_EQ(window.positions, paged ? std::vector{60} : std::vector<int>{});

      window.positions.clear();
      // A new layout and a paint have to cope with the missing part before the slider is used
      // again.
      window.Resize({380, 50});
      window.Look();
      pointer.PressAt({102, kY});
      pointer.Release();
      // As one that never had a thumb, a slider that has lost it does not page.
      const bool pages = paged && road != test::Road::kDeleteAll;
      EXPECT_EQ(window.positions, pages ? std::vector{50} : std::vector<int>{});
    }
  }
}

TEST(Slider, SavesItsRangeButAsACloneNotItsType) {
  Slider window{"type='vertical' min='-5' max='50' pos='7' page='3'"};
  // The click falls behind the thumb and pages from 7 to 10, so the saved position is the current
  // one. The type comes out as "horizontal" although the markup said "vertical".
  window.Click({300, kY});
  TiXmlElement node{"zarnslider"};
  CXMLAttribute element{&node};
  window.slider.SaveToXml(&element);
  std::wstring saved;
  for (const wchar_t* key : {L"type", L"min", L"max", L"pos", L"page"}) saved += element.GetString(key) + L' ';
  EXPECT_EQ(saved, L"horizontal -5 50 10 3 ");
}

TEST(Slider, SurvivesMissingPartsOddRangesAndNoTravel) {
  // Renaming a part makes it missing for the slider. A track of 10 is exactly as wide as the thumb
  // and one of 0 is narrower, so neither leaves travel to divide by.
  const std::pair<std::string, std::string> damages[] = {{"track", "x"}, {"pageup", "x"}, {"pagedown", "x"},
                                                         {"thumb", "x"}, {"210", "10"},   {"210", "0"}};
  for (const auto& [from, to] : damages) {
    // Covers an empty range, a reversed one with a negative page, a position far outside, and a
    // span too large for an int.
    for (const char* range : {"pos='50'", "max='0'", "min='9' max='-9' page='-4'", "max='1' pos='2000000'",
                              "min='-2147483647' max='2147483647' page='2147483647'"}) {
      std::string parts = kParts;
      Slider window{range, parts.replace(parts.find(from), from.size(), to)};
      // The presses sweep from just left of the track to just right of it, so they meet whichever
      // parts remain.
      for (int x = 95; x < 320; x += 10) {
        window.Send(WM_LBUTTONDOWN, {x, kY});
        window.Send(WM_MOUSEMOVE, {x + 25, kY});
        window.Send(WM_LBUTTONUP, {x + 25, kY});
      }
      window.Look();
      EXPECT_TRUE(from != "thumb" || window.positions.empty()) << range;
    }
  }
}

}  // namespace
