// The panel and its scroll bar.
#include "ui/controls/scroll_bar.h"

#include <climits>

#include "tests/ui/support/real_pointer.h"
#include "tests/ui/support/roads.h"
#include "ui/controls/panel.h"

namespace {

using namespace ZarnUI;
using test::WaitUntil;

// Arrows of 10 pixels around a track of 100, at the design height.
constexpr char kBar[] = R"xml(
  <zarnscrollbar id="7" name="bar" width="10" height="120">
    <zarnbutton name="up" width="10" height="10"/>
    <zarnbutton name="down" top="110" width="10" height="10" align="LEFT|BOTTOM"/>
    <zarnpanel name="track" top="10" width="10" height="100" align="LEFT|TOP|BOTTOM">
      <zarnbutton name="pageup" width="10" bkcolor="green"/>
      <zarnbutton name="pagedown" width="10" bkcolor="blue"/>
      <zarnbutton name="thumb" width="10" height="10" bkcolor="red"/>
    </zarnpanel>
  </zarnscrollbar>)xml";
// Both ids name the same bar template, and the alignment ties the panel to all four edges, so it
// grows with the window.
constexpr char kPanel[] =
    R"(<zarnpanel name="panel" vscrollbarid="7" hscrollbarid="7" width="200" height="120" align="LEFT|TOP|RIGHT|BOTTOM"/>)";
// The middle of the bar, which covers 190 to 200 in a window 200 wide. At the design height, y
// values up to 10 hit the up arrow and those from 110 the down arrow.
constexpr int kBarX = 195;
constexpr int kLine = 10;

// The default position lets a test write {SB_LINEUP} for codes that carry none. PrintTo is found
// by GoogleTest and makes a failed comparison of step lists readable.
struct Step {
  bool operator==(const Step&) const = default;
  friend void PrintTo(const Step& step, std::ostream* out) { *out << step.code << '@' << step.position; }

  UINT code;
  UINT position = 0;
};
using Steps = std::vector<Step>;

// A window whose bar is moved as a scrolling control would move it.
class Scroller : public test::SkinnedWindow {
 public:
  // The bar's template stands beside the window's in one package, where the panel finds it by its
  // id. The window has the design size, so design coordinates and pixels agree until a test
  // resizes it. Another bar XML can be passed in to leave parts out.
  explicit Scroller(const std::string& barXml = kBar)
      : SkinnedWindow{test::SkinPackage(barXml + test::WindowTemplate({200, 120}, kPanel)), 1, {.size{200, 120}}} {
    bar.Scroll.Add(std::pair{this, &Scroller::OnScroll});
  }

  // SetScrollInfo writes the position that it stored back into the structure, so the return value
  // is the one after clamping: asking for 150 of at most 100 returns 100. The minimum comes last
  // because it is nearly always 0.
  int Set(int max, UINT page, int position, int min = 0) {
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, min, max, page, position, 0};
    bar.SetScrollInfo(&info, FALSE);
    return info.nPos;
  }

  std::pair<int, int> Span(const wchar_t* part) const {
    return {Find(part).GetRect().top, Find(part).GetRect().bottom};
  }
  // Emptying the list lets a test check one phase after another without counting earlier steps
  // again.
  Steps TakeSteps() { return std::exchange(steps, {}); }
  // Delivers the timer message at once, so a test can run a delay or a repeat without waiting for
  // the clock.
  void Tick(UINT timer) const { SendMessageW(Hwnd(), WM_TIMER, timer, 0); }
  // Counts both timers of a press, the initial delay and the repeat. Zero means that no press is
  // still going on.
  size_t Timers() {
    return Skin().GetTimersById(CZarnScrollbar::kHoldTimer).size() +
           Skin().GetTimersById(CZarnScrollbar::kRepeatTimer).size();
  }

  // Bound once when the window is built. After a test has taken the bar away by a road that
  // destroys it, this reference must not be used any more.
  CZarnScrollbar& bar = Find<CZarnScrollbar>(L"bar");
  Steps steps;

 private:
  // The using-declaration makes the panel's function callable from here, so the test moves the bar
  // by the panel's own rules and not by a copy of them.
  struct Owner : CZarnPanel {
    using CZarnPanel::ApplyScrollCode;
  };

  void OnScroll(UINT code, UINT position, CZarnScrollbar* sender) {
    // The step is recorded before it is applied. Applying it is what moves the thumb; without that
    // a held arrow would never arrive at the end of the range.
    steps.push_back({code, position});
    Owner::ApplyScrollCode(*sender, code, position, kLine);
  }
};

// Takes a control away, by one road, at the first step that a bar reports.
class TakerAtFirstStep {
 public:
  // Joins the handlers that the bar already has, so the Scroller still records the step at which
  // the control goes.
  TakerAtFirstStep(CZarnScrollbar& bar, test::Road road, CZarnUIBase* control) : road_{road}, control_{control} {
    bar.Scroll.Add(std::pair{this, &TakerAtFirstStep::OnScroll});
  }

 private:
  void OnScroll(UINT, UINT, CZarnScrollbar*) {
    // The member is cleared before the control is taken away, so later steps, or one that arrives
    // during the removal, do nothing. Whatever the road hands back is kept alive with this object
    // and not destroyed in the middle of the bar's own call.
    if (CZarnUIBase* const control = std::exchange(control_, nullptr)) kept_ = test::TakeAway(road_, {control});
  }

  test::Road road_;
  CZarnUIBase* control_;
  std::vector<std::unique_ptr<CZarnUIBase>> kept_;
};

// The setting belongs to the whole system, so the old value is put back on destruction. An object
// of this type has to live until the wheel message has been handled, as the setting is meant for
// that moment.
class WheelLines {
 public:
  explicit WheelLines(UINT lines) {
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &former_, 0);
    SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, lines, nullptr, 0);
  }
  ~WheelLines() { SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, former_, nullptr, 0); }

 private:
  UINT former_ = 0;
};

TEST(Panel, KeepsItsBarAtTheRightEdgeAndTheThumbAtItsPosition) {
  Scroller window;
  EXPECT_EQ(window.Find(L"panel").Children(), std::vector<CZarnUIBase*>{&window.bar});
  EXPECT_EQ(window.bar.GetRect(), (RECT{190, 0, 200, 120}));
  window.Set(100, 25, 50);
  window.Resize({150, 220});
  EXPECT_EQ(window.bar.GetRect(), (RECT{140, 0, 150, 220}));
  const test::Picture picture = window.Look();
  // At a height of 220 the track is 200 long. The thumb takes 25 of 100+25 parts, which is 40, and
  // 160 stay free. Position 50 of 100 splits them into 80 above and 80 below, each 10 pixels wide.
  EXPECT_EQ(picture.Count(test::kGreen), 80 * 10);
  EXPECT_EQ(picture.Count(test::kRed), 40 * 10);
  EXPECT_EQ(picture.Count(test::kBlue), 80 * 10);
}

TEST(Panel, SavesItsBarIdsAndLeavesThemOutOfAClone) {
  Scroller window;
  TiXmlElement node{"zarnpanel"};
  CXMLAttribute element{&node};
  // The ids are deliberately ones that produce no bar: the panel has to remember them for saving
  // without having a child for them.
  element.SetInt(L"vscrollbarid", 99);
  element.SetInt(L"hscrollbarid", 7);
  CZarnPanel panel;
  panel.SetSkin(&window.Skin());
  panel.LoadFromXml(&element);
  const auto clone = CloneOf(panel);
  EXPECT_EQ(clone->GetChildCount(), 0u) << "99 names no template, and a horizontal bar is not shown";

  // The clone is saved first and overwrites both attributes with 0. The ids found after the second
  // save must therefore come from the panel itself and cannot be left over from the input.
  clone->SaveToXml(&element);
  EXPECT_EQ(element.GetString(L"vscrollbarid") + element.GetString(L"hscrollbarid"), L"00");
  panel.SaveToXml(&element);
  EXPECT_EQ(element.GetString(L"vscrollbarid") + element.GetString(L"hscrollbarid"), L"997");
}

TEST(Panel, TurnsTheWheelIntoStepsOfItsVisibleBar) {
  Scroller window;
  window.Set(1000, 100, 500);
  const test::RealPointer pointer{window};
  // Press and release on the thumb without moving it report no step, so the list is still empty
  // when the first turn starts to wait for one.
  pointer.PressAt(test::CenterOf(window.Find(L"thumb")));
  pointer.Release();
  const auto turn = [&](UINT lines, int notches) {
    // Stays in force until the steps have been taken, since the wheel is turned for real and its
    // message arrives later.
    const WheelLines setting{lines};
    test::TurnWheel(notches);
    EXPECT_TRUE(WaitUntil([&] { return !window.steps.empty(); }));
    return window.TakeSteps();
  };
  EXPECT_EQ(turn(3, 1), Steps(3, {SB_LINEUP}));
  EXPECT_EQ(turn(2, -1), Steps(2, {SB_LINEDOWN}));
  EXPECT_EQ(turn(WHEEL_PAGESCROLL, -1), Steps{{SB_PAGEDOWN}});
  // Three lines up, two lines down and one page down: 500 - 30 + 20 + 100 = 590.
  EXPECT_EQ(window.bar.GetPosition(), 590);

  window.bar.SetVisible(false);
  // The high word holds the turn, here one notch upwards. A hidden bar must not react to it.
  window.Send(WM_MOUSEWHEEL, {}, MAKEWPARAM(0, WHEEL_DELTA));
  EXPECT_EQ(window.steps, Steps{});
}

TEST(Panel, GoesOnWithoutABarThatLeavesByAnyRoad) {
  for (const test::Road road : test::kRoads) {
    SCOPED_TRACE(road);
    Scroller window;
    window.Set(100, 20, 50);
    const test::RealPointer pointer{window};
    pointer.PressAt({50, 50});
    pointer.Release();
    const auto kept = test::TakeAway(road, {&window.bar});
    // Layout, painting and the wheel are the three occasions on which the panel would reach for
    // its bar.
    window.Resize({150, 100});
    window.Look();
    window.Send(WM_MOUSEWHEEL, {}, MAKEWPARAM(0, WHEEL_DELTA));
    EXPECT_EQ(window.steps, Steps{});
    // Some roads hand the control back and others destroy it, so the rectangle can be checked only
    // for the former. It still fits the old window of 200 by 120.
    if (!kept.empty()) {
      EXPECT_EQ(kept.front()->GetRect(), (RECT{190, 0, 200, 120})) << "the panel places it no more";
    }
  }
}

TEST(Panel, TurnsTheWheelIntoNoMoreStepsOnceTheirHandlerHasTakenTheBarAway) {
  for (const test::Road road : test::kRoads) {
    SCOPED_TRACE(road);
    Scroller window;
    window.Set(100, 20, 50);
    const TakerAtFirstStep taker{window.bar, road, &window.bar};
    const WheelLines setting{3};
    window.Click({50, 50});
    window.Send(WM_MOUSEWHEEL, {}, MAKEWPARAM(0, WHEEL_DELTA));
    // One notch means three lines here, and the bar disappears during the first. The panel has to
    // notice this between two steps and give up the other two.
    EXPECT_EQ(window.steps, Steps{{SB_LINEUP}});
  }
}

TEST(Panel, StepsByLinesThatAreLessThanAPixelOfTheTrack) {
  Scroller window;
  // Over 100'000 units share fewer than 100 pixels, so one pixel is worth more than 1000 and a
  // line of 10 does not move the thumb. A position worked out from the thumb would stay at 0 for
  // ever.
  window.Set(100'000, 120, 0);
  for (int click = 0; click < 3; ++click) window.Click({kBarX, 115});
  EXPECT_EQ(window.bar.GetPosition(), 3 * kLine);
}

TEST(ScrollBar, LaysItsPartsOutFromRangePageAndPosition) {
  const struct {
    int max;
    UINT page;
    // The thumb takes page / (max + page) of the track of 100: 25 of 125 gives 20, and 80 stay
    // free. underThumb is the position worked back from the thumb's pixel. Position 2 moves it by
    // 1.6, rounded to 2 pixels, and 2 * 100 / 80 = 2.5 comes back as 3. Without range and page the
    // thumb is empty; with a page alone it fills the track.
    int asked, stored, top, bottom, underThumb;
  } cases[] = {{100, 25, -5, 0, 10, 30, 0},       {100, 25, 50, 50, 50, 70, 50}, {100, 25, 2, 2, 12, 32, 3},
               {100, 20, 150, 100, 94, 110, 100}, {0, 0, 5, 0, 10, 10, 0},       {0, 50, 0, 0, 10, 110, 0}};
  Scroller window;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.max << ' ' << c.page << ' ' << c.asked);
    EXPECT_EQ(window.Set(c.max, c.page, c.asked), c.stored);
    EXPECT_EQ(window.Span(L"pageup"), std::pair(10, c.top));
    EXPECT_EQ(window.Span(L"thumb"), std::pair(c.top, c.bottom));
    EXPECT_EQ(window.Span(L"pagedown"), std::pair(c.bottom, 110));
    // All fields start with values that no case expects, so a field which is not filled in is
    // noticed. The track position is the exception: it must stay at -1.
    SCROLLINFO info{sizeof info, SIF_ALL, -1, -1, 1, -1, -1};
    window.bar.GetScrollInfo(&info);
    EXPECT_EQ(std::tuple(info.nMin, info.nMax, info.nPage, info.nPos, info.nTrackPos),
              std::tuple(0, c.max, c.page, c.underThumb, -1));
  }
}

TEST(ScrollBar, CarriesItsPartsAlongWhenItIsRedesigned) {
  Scroller window;
  window.bar.SetDesignRect(50, 50, 60, 250);
  // Design rectangles are relative to the bar, which is now 200 high. The arrow at the bottom
  // moves down by the added 80, and the track between the arrows grows by as much.
  EXPECT_EQ(window.Find(L"down").GetDesignRect(), (RECT{0, 190, 10, 200}));
  EXPECT_EQ(window.Find(L"track").GetDesignRect(), (RECT{0, 10, 10, 190}));
}

TEST(ScrollBar, ReportsEachNewPositionOfADraggedThumb) {
  Scroller window;
  window.Set(100, 25, 0);
  const test::RealPointer pointer{window};
  // The thumb covers 10 to 30 and can travel 80 pixels for 100 units. Moving down by 8 gives 10,
  // and by 40 gives 50. The sideways move changes nothing and is not reported. Far below the bar
  // the position stops at 100, with the thumb at 90..110.
  pointer.PressAt({kBarX, 20});
  pointer.MoveTo({kBarX, 28});
  pointer.MoveTo({kBarX - 1, 28});
  pointer.MoveTo({50, 60});
  EXPECT_TRUE(window.Find(L"thumb").HasState(kStateDown)) << "also while the pointer is off it";
  pointer.MoveTo({50, 200});
  EXPECT_EQ(window.Span(L"thumb"), std::pair(90, 110));
  pointer.Release();
  pointer.MoveTo({kBarX, 95});
  EXPECT_EQ(window.steps, (Steps{{SB_THUMBTRACK, 10}, {SB_THUMBTRACK, 50}, {SB_THUMBTRACK, 100}}));
}

TEST(ScrollBar, DragsFromItsPositionUntilItLosesTheMouse) {
  Scroller window;
  window.Set(100, 25, 50);
  window.Send(WM_LBUTTONDOWN, {kBarX, 60});
  // A sideways move must report nothing, although the thumb is held at 50: the drag starts from
  // the bar's position and does not jump to the pointer.
  window.Send(WM_MOUSEMOVE, {kBarX - 1, 60});
  EXPECT_EQ(window.TakeSteps(), Steps{});
  window.Send(WM_LBUTTONUP, {kBarX, 60});

  window.Send(WM_LBUTTONDOWN, {kBarX, 60});
  window.Send(WM_MOUSEMOVE, {kBarX, 0});
  // Losing the capture ends the drag just as releasing the button does, so the move that follows
  // adds no step.
  ReleaseCapture();
  window.Send(WM_MOUSEMOVE, {kBarX, 25});
  EXPECT_EQ(window.steps, (Steps{{SB_THUMBTRACK, 0}}));
}

TEST(ScrollBar, RepeatsAHeldArrowToTheEndOfTheRange) {
  Scroller window;
  window.Set(50, 25, 0);
  const test::RealPointer pointer{window};
  // The range of 50 takes five lines of 10, first down to the end and then back up from there.
  for (const auto& [y, code, end] : {std::tuple{115, UINT{SB_LINEDOWN}, 50}, std::tuple{5, UINT{SB_LINEUP}, 0}}) {
    pointer.PressAt({kBarX, y});
    ASSERT_TRUE(WaitUntil([&, end = end] { return window.bar.GetPosition() == end; }));
    // Neither another repeat at the end of the range nor the fresh click below may report a step,
    // so the list holds exactly five.
    window.Tick(CZarnScrollbar::kRepeatTimer);
    pointer.Release();
    EXPECT_EQ(window.Timers(), 0u);
    window.Click({kBarX, y});
    EXPECT_EQ(window.TakeSteps(), Steps(5, {code}));
  }
}

TEST(ScrollBar, RepeatsAHeldPageUntilTheThumbHasReachedThePointer) {
  Scroller window;
  // The thumb is 10 high with 90 free, so a page of 100 moves it by 10 pixels. Paging down towards
  // y = 65 ends at 600, with the thumb at 70..80, one page after it first covers the pointer.
  // Paging up towards 15 ends at 0. Both ways take six steps, and the extra tick below must not
  // add a seventh.
  window.Set(900, 100, 0);
  const test::RealPointer pointer{window};
  for (const auto& [y, code, end] : {std::tuple{65, UINT{SB_PAGEDOWN}, 600}, std::tuple{15, UINT{SB_PAGEUP}, 0}}) {
    pointer.PressAt({kBarX, y});
    ASSERT_TRUE(WaitUntil([&, end = end] { return window.bar.GetPosition() == end; }));
    window.Tick(CZarnScrollbar::kRepeatTimer);
    pointer.Release();
    EXPECT_EQ(window.TakeSteps(), Steps(6, {code}));
  }
}

TEST(ScrollBar, RepeatsOnlyAfterTheDelayAndWhileThePointerIsOnThePart) {
  Scroller window;
  window.Set(1000, 100, 0);
  const auto stepsOfATick = [&] {
    // Clears the step that the press itself has made, so only what the tick causes is counted.
    window.steps.clear();
    window.Tick(CZarnScrollbar::kRepeatTimer);
    return window.steps.size();
  };
  window.Send(WM_MOUSEMOVE, {kBarX, 115});
  window.Send(WM_LBUTTONDOWN, {kBarX, 115});
  // Before the hold timer has fired, a repeat tick has no effect. Afterwards each tick gives one
  // step, pauses while the pointer is off the arrow and goes on when it returns, without a new
  // press.
  EXPECT_EQ(stepsOfATick(), 0u);
  window.Tick(CZarnScrollbar::kHoldTimer);
  EXPECT_EQ(stepsOfATick(), 1u);
  window.Send(WM_MOUSEMOVE, {50, 50});
  EXPECT_EQ(stepsOfATick(), 0u);
  window.Send(WM_MOUSEMOVE, {kBarX, 115});
  EXPECT_EQ(stepsOfATick(), 1u);
}

TEST(ScrollBar, StepsOnADoubleClickAndLeavesNoTimerRunning) {
  Scroller window;
  window.Set(1000, 100, 0);
  // Windows sends WM_LBUTTONDBLCLK in place of the second button-down message, so a bar that
  // ignored it would lose every other quick click.
  for (const UINT message : {WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
    window.Send(message, {kBarX, 115});
  window.Tick(CZarnScrollbar::kHoldTimer);
  EXPECT_EQ(window.steps, Steps(2, {SB_LINEDOWN}));
  EXPECT_EQ(window.Timers(), 0u);
}

TEST(ScrollBar, GoesOnWithoutAPressedPartThatLeavesByAnyRoad) {
  for (const std::wstring part : {L"thumb", L"down"}) {
    for (const test::Road road : test::kRoads) {
      SCOPED_TRACE(testing::Message() << (part == L"down" ? "down " : "thumb ") << road);
      Scroller window;
      window.Set(100, 20, 0);
      const test::RealPointer pointer{window};
      pointer.PressAt(test::CenterOf(window.Find(part)));
      const auto kept = test::TakeAway(road, {&window.Find(part)});
      EXPECT_EQ(window.Timers(), 0u) << "the press has ended with its part";
      pointer.MoveTo({kBarX, 80});
      pointer.Release();
      // Pressing the down arrow makes one step before the arrow goes; pressing the thumb makes
      // none. The move and the release afterwards must add nothing in either case.
      EXPECT_EQ(window.TakeSteps(), part == L"down" ? Steps{{SB_LINEDOWN}} : Steps{});

      // New values, another height and a paint make the bar lay itself out without the missing
      // part, before the up arrow is tried.
      window.Set(100, 20, 50);
      window.Resize({200, 110});
      window.Look();
      pointer.PressAt({kBarX, 5});
      pointer.Release();
      // Deleting all children of the down arrow's parent takes the up arrow as well. The thumb's
      // parent is the track, so the same road leaves the arrows in place there.
      const bool upHasGone = road == test::Road::kDeleteAll && part == L"down";
      EXPECT_EQ(window.TakeSteps(), upHasGone ? Steps{} : Steps{{SB_LINEUP}});
    }
  }
}

TEST(ScrollBar, HoldsNoArrowThatTheHandlerOfItsStepTakesAway) {
  for (const auto& [arrow, y] : {std::pair{L"up", 5}, {L"down", 115}}) {
    for (const test::Road road : test::kRoads) {
      SCOPED_TRACE(testing::Message() << (y == 5 ? "up " : "down ") << road);
      Scroller window;
      window.Set(100, 20, 50);
      TakerAtFirstStep taker{window.bar, road, &window.Find(arrow)};
      // The arrow disappears inside the handler, while the bar is still dealing with the press. On
      // return the bar must not start a hold timer for an arrow that is gone.
      window.Send(WM_LBUTTONDOWN, {kBarX, y});
      EXPECT_EQ(window.Timers(), 0u) << "the press has ended with its arrow";
      window.Send(WM_LBUTTONUP, {kBarX, y});
      EXPECT_EQ(window.TakeSteps().size(), 1u);
    }
  }
}

TEST(ScrollBar, SurvivesMissingPartsOddRangesAndNoRoom) {
  for (const std::string part : {"up", "down", "track", "pageup", "thumb", "pagedown"}) {
    std::string xml = kBar;
    // Renames the part so that the bar cannot find it. Searching with both quotes keeps "up" from
    // matching inside "pageup".
    xml.insert(xml.find('"' + part + '"') + 1, "no-");
    Scroller window{xml};
    // A usual range, an empty one, a page without a range, a reversed range, and the widest one,
    // whose length does not fit into an int.
    for (const auto& [min, max, page] :
         {std::tuple{0, 100, 20u}, {0, 0, 0u}, {0, 0, 9u}, {9, -9, 18u}, {INT_MIN, INT_MAX, 2u}}) {
      // 20 leaves room for the two arrows and none for the track; 5 is less than a single arrow.
      for (const int height : {120, 20, 5}) {
        window.Resize({200, height});
        window.Set(max, page, max / 2, min);
        for (int y = 2; y < height; y += 9) {
          window.Send(WM_LBUTTONDOWN, {kBarX, y});
          window.Tick(CZarnScrollbar::kHoldTimer);
          window.Tick(CZarnScrollbar::kRepeatTimer);
          window.Send(WM_MOUSEMOVE, {kBarX, y + 30});
          window.Send(WM_LBUTTONUP, {kBarX, y + 30});
        }
        window.Look();
      }
    }
    // Without a track or a thumb the bar reports no steps at all, not even from its arrows. With
    // any other part missing, some presses still do.
    EXPECT_EQ(window.steps.empty(), part == "track" || part == "thumb") << part;
    EXPECT_EQ(window.Timers(), 0u) << part;
  }
}

}  // namespace
