/*
 * Drives a skinned toolbar through clicks, holds, resizes and the removal of its parts, and checks
 * which items show and how far they have slid. Most tests send WM_TIMER themselves and count the
 * ticks until the toolbar drops the timer, so the result does not hang on real time. Those with a
 * RealPointer press the actual button and wait for the system's timers. The Toolbar fixture builds
 * the window, fills the toolbar's container and lays it out once more before a test begins.
 */
#include "ui/controls/toolbar.h"

#include "tests/ui/support/real_pointer.h"
#include "tests/ui/support/roads.h"

namespace {

using namespace ZarnUI;

// The name given to the left button has no effect: the tests find it as "leftbutton".
constexpr char kButtons[] =
    R"(<leftbutton name="ignored" width="20" height="20"/><rightbutton width="20" height="20"/>)";
// The middle of the two buttons: 20 wide and centred in a height of 30, at the left edge and at
// 130 to 150.
constexpr POINT kLeft{10, 15};
constexpr POINT kRight{140, 15};
constexpr UINT kSlideIn = 1;
constexpr UINT kSlideOut = 2;
constexpr UINT kRunOut = 4;
constexpr UINT kHold = 5;

// A toolbar as wide as its window, which starts at 150.
class Toolbar : public test::SkinnedWindow {
 public:
  explicit Toolbar(int items, const std::string& buttons = kButtons, int itemWidth = 40)
      : SkinnedWindow{
            "<zarntoolbar name='toolbar' width='150' height='30' align='LEFT|TOP|RIGHT'>" + buttons + "</zarntoolbar>",
            test::Entries{},
            {.size{150, 30}}} {
    // The items come after the skin was built, so the toolbar has to be laid out again to place
    // them and to decide on its buttons.
    for (int i = 0; i < items; ++i)
      container.Adopt(std::make_unique<CZarnButton>())->SetDesignRect(0, 0, itemWidth, 30);
    Find(L"toolbar").Layout(0, 0, 0);
  }

  // Zero at the first item and negative once items have slid to the left. Needs at least one item.
  int Offset() const { return container.GetFirstChild()->GetRect().left - container.GetRect().left; }
  // The buttons and the items that show, such as "<11100>".
  std::string Showing() const {
    // An item that has slid out on the left still counts as visible, so the ones tell how far the
    // right edge has come: a slide by one of eight items gives "<11100000>".
    std::string marks = Find(L"leftbutton").IsVisible() ? "<" : "";
    for (const CZarnUIBase* item : container.Children()) marks += item->IsVisible() ? '1' : '0';
    return Find(L"rightbutton").IsVisible() ? marks + '>' : marks;
  }

  // Without dispatching, so that no real tick comes between.
  void Tap(POINT point) const {
    Send(WM_LBUTTONDOWN, point);
    Send(WM_LBUTTONUP, point);
  }
  int TicksUntilItStops(UINT timer) {
    int ticks = 0;
    // The limit ends the loop for a timer that does not stop, which is then still set and fails a
    // later IsIdle.
    for (; Skin().HasTimer(Hwnd(), timer) && ticks < 1000; ++ticks) SendMessageW(Hwnd(), WM_TIMER, timer, 0);
    return ticks;
  }
  bool IsIdle() {
    for (UINT timer = kSlideIn; timer <= kHold; ++timer)
      if (Skin().HasTimer(Hwnd(), timer)) return false;
    return true;
  }

  CZarnUIBase& container = Find(L"container");
};

TEST(Toolbar, ShowsTheItemsThatFitAndAButtonForTheRest) {
  const Toolbar window{5};
  EXPECT_EQ(window.Showing(), "11100>");
  // Five items of 40 need 200 of 150 pixels. The button takes the last 20, which leaves 130: three
  // items end at 120, while a fourth would end at 160. Three items alone fit and need no button.
  EXPECT_EQ(window.Find(L"rightbutton").GetRect(), (RECT{130, 5, 150, 25}));
  EXPECT_EQ(window.container.GetRect(), (RECT{0, 0, 130, 30}));
  EXPECT_EQ(Toolbar{3}.Showing(), "111");
}

TEST(Toolbar, SlidesOneItemForEachClick) {
  Toolbar window{8};
  window.Tap(kRight);
  // An item of 40 pixels takes 20 ticks, so a tick moves by 2.
  EXPECT_EQ(window.TicksUntilItStops(kSlideOut), 20);
  EXPECT_EQ(window.Offset(), -40);
  EXPECT_EQ(window.Showing(), "<11100000>");

  window.Tap(kRight);
  window.Tap(kRight);
  // The two clicks add up to 80 pixels, from -40 to -120, still at 2 a tick. The left click then
  // brings back 40.
  EXPECT_EQ(window.TicksUntilItStops(kSlideOut), 40) << "a second click does not double the speed";
  window.Tap(kLeft);
  EXPECT_EQ(window.TicksUntilItStops(kSlideIn), 20);
  EXPECT_EQ(window.Offset(), -80);
  EXPECT_TRUE(window.IsIdle());
}

TEST(Toolbar, RunsToEitherEndWhileAButtonIsHeld) {
  Toolbar window{8};
  const test::RealPointer pointer{window};
  // The right end comes first, since a toolbar at its start shows no left button to hold.
  for (const auto& [button, end] : {std::pair{kRight, "<11111111"}, std::pair{kLeft, "11100000>"}}) {
    pointer.PressAt(button);
    EXPECT_TRUE(test::WaitUntil([&] { return window.IsIdle(); }));
    EXPECT_EQ(window.Showing(), end);
    pointer.Release();
  }
  EXPECT_EQ(window.Offset(), 0);
}

TEST(Toolbar, StopsAfterTheItemInHandWhenTheHeldButtonLosesTheCapture) {
  Toolbar window{8};
  const test::HostWindow bystander{{.corner{400, 100}}};
  const test::RealPointer pointer{window};
  pointer.PressAt(kRight);
  // Taken while the real button is still down. The slide that the press began is finished, but no
  // run follows, so the result is that of a single click.
  SetCapture(bystander.Hwnd());
  EXPECT_TRUE(test::WaitUntil([&] { return window.IsIdle(); }));
  EXPECT_EQ(window.Showing(), "<11100000>");
  test::Lift();
  ReleaseCapture();
}

TEST(Toolbar, BringsItemsBackAtOnceWhenItIsWidened) {
  for (const bool inMidSlide : {false, true}) {
    Toolbar window{5};
    window.Tap(kRight);
    // In the other round the slide has begun without a tick, and its timer may outlast the
    // widening. Running it out below must not move the items away from zero again.
    if (!inMidSlide) window.TicksUntilItStops(kSlideOut);
    window.Resize({280, 30});
    window.TicksUntilItStops(kSlideOut);
    EXPECT_EQ(window.Showing(), "11111");
    EXPECT_EQ(window.Offset(), 0) << inMidSlide;
  }
}

TEST(Toolbar, LeavesNoGapWhenItIsWidenedAfterAHold) {
  Toolbar window{8};
  window.Send(WM_LBUTTONDOWN, kRight);
  // In this order the timers play a long press: the slide by one item, the hold, then the run to
  // the end. The eight items then take 320 of 360 pixels, so none may stay out on the left.
  for (const UINT timer : {kSlideOut, kHold, kRunOut}) window.TicksUntilItStops(timer);
  window.Send(WM_LBUTTONUP, kRight);
  window.Resize({360, 30});
  EXPECT_EQ(window.Showing(), "11111111");
  EXPECT_EQ(window.Offset(), 0);
}

TEST(Toolbar, GoesOnWithoutAHeldButtonThatLeavesByAnyRoad) {
  for (const test::Road road : test::kRoads) {
    SCOPED_TRACE(road);
    Toolbar window{5};
    window.Send(WM_LBUTTONDOWN, kRight);
    const auto kept = test::TakeAway(road, {&window.Find(L"rightbutton")});
    window.Send(WM_LBUTTONUP, kRight);
    EXPECT_FALSE(window.Skin().HasTimer(window.Hwnd(), kHold)) << "the hold has ended with its button";
    window.TicksUntilItStops(kSlideOut);
    // Still too narrow for the 200 pixels of the five items, so the widening does not undo the
    // slide and the left button is needed to get back.
    window.Resize({160, 30});
    window.Look();
    if (road == test::Road::kDeleteAll) continue;
    EXPECT_EQ(window.Offset(), -40);

    const test::RealPointer pointer{window};
    pointer.PressAt(kLeft);
    pointer.Release();
    EXPECT_TRUE(test::WaitUntil([&] { return window.IsIdle(); }));
    EXPECT_EQ(window.Offset(), 0);
  }
}

TEST(Toolbar, StartsFromItsFirstItemAgainWhenItsItemsHaveLeft) {
  for (const test::Road road : test::kRoads) {
    SCOPED_TRACE(road);
    Toolbar window{5};
    window.Tap(kRight);
    window.TicksUntilItStops(kSlideOut);
    const auto kept = test::TakeAway(road, window.container.Children());
    for (int i = 0; i < 5; ++i) window.container.Adopt(std::make_unique<CZarnButton>())->SetDesignRect(0, 0, 40, 30);
    window.Find(L"toolbar").Layout(0, 0, 0);
    EXPECT_EQ(window.Showing(), "11100>");
    EXPECT_EQ(window.Offset(), 0);

    const test::RealPointer pointer{window};
    pointer.PressAt(kRight);
    pointer.Release();
    EXPECT_TRUE(test::WaitUntil([&] { return window.IsIdle(); }));
    EXPECT_EQ(window.Showing(), "<11100>");
  }
}

// The window has one timer for each id. The toolbar that arrives first must not stop it for the other.
TEST(Toolbar, SlidesOnWhileAnotherToolbarOfTheWindowStopsTheSameTimer) {
  std::string content;
  for (const char* top : {"0", "30"})
    content += std::string{"<zarntoolbar width='150' height='30' top='"} + top + "'>" + kButtons + "</zarntoolbar>";
  const test::SkinnedWindow window{content, test::Entries{}, {.size{150, 60}}};
  std::vector<CZarnUIBase*> containers;
  for (CZarnUIBase* toolbar : window.Root().Children()) {
    // Both containers have the same name, so the search starts from the toolbar and not from the
    // window.
    containers.push_back(test::FindDescendant(*toolbar, L"container"));
    for (int i = 0; i < 8; ++i) containers.back()->Adopt(std::make_unique<CZarnButton>())->SetDesignRect(0, 0, 40, 30);
    toolbar->Layout(0, 0, 0);
  }
  const auto offset = [&](int toolbar) {
    const CZarnUIBase& container = *containers.at(toolbar);
    return container.GetFirstChild()->GetRect().left - container.GetRect().left;
  };
  const auto tick = [&] { SendMessageW(window.Hwnd(), WM_TIMER, kSlideOut, 0); };

  // The first one is a tick ahead, and arrives after twenty.
  for (const POINT button : {kRight, POINT{kRight.x, kRight.y + 30}}) {
    window.Send(WM_LBUTTONDOWN, button);
    window.Send(WM_LBUTTONUP, button);
    tick();
  }
  // Eighteen more ticks make 20 for the first toolbar and 19 for the second, which is -40 and -38.
  // The last 2 pixels are left to a real tick.
  for (int ticks = 2; ticks < 20; ++ticks) tick();
  ASSERT_EQ(offset(0), -40);
  ASSERT_EQ(offset(1), -38);
  EXPECT_TRUE(test::WaitUntil([&] { return offset(1) == -40; })) << "the system's timer goes on";
}

TEST(Toolbar, ComesToRestWithoutButtonsItemsOrRoom) {
  for (const char* buttons : {"", "<leftbutton/>", "<rightbutton width='20' height='20'/>", kButtons}) {
    for (const auto& [items, width] : {std::pair{0, 0}, {4, 0}, {2, 500}}) {
      Toolbar window{items, buttons, width};
      for (const POINT button : {kRight, kLeft}) {
        window.Send(WM_LBUTTONDOWN, button);
        // Ends at 0, just below kSlideIn, so the unsigned counter does not wrap.
        for (UINT timer = kHold; timer >= kSlideIn; --timer) window.TicksUntilItStops(timer);
        window.Send(WM_LBUTTONUP, button);
      }
      window.Resize({1, 1});
      EXPECT_TRUE(window.IsIdle()) << buttons << ' ' << items << ' ' << width;
    }
  }
}

}  // namespace
