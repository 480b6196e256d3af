/*
 * Fills a list in a window of its own with items named by their index, and checks where they lie,
 * which one is selected and which events are heard. The fixture builds the window from markup
 * first and inserts the items afterwards, through the same call that the tests use to add more.
 * Input is sent straight to the window or made with a real pointer, and the outcome is read from
 * rectangles, pixels and recorded lines. Heard hands over the lines since it was last called, so
 * where a test calls it decides what the next check sees.
 */
#include "ui/controls/lists/list_ctrl.h"

#include "framework/util/text.h"
#include "tests/ui/lists/list_window.h"
#include "tests/ui/support/roads.h"

namespace {

using namespace ZarnUI;
using test::CenterOf;
using test::Lines;

// The list lies 20 pixels below the window's top. Its items are named by their index.
class List : public test::ListWindow {
 public:
  List(int width, int count, const std::string& attributes = "vscrollbarid='7'", const std::string& children = "")
      : ListWindow{"<zarnlistctrl name='it' top='20' height='120' bkcolor='white' width='" + std::to_string(width) +
                       "' " + attributes + ">" + children + "</zarnlistctrl>",
                   {320, 140}} {
    for (int i = 0; i < count; ++i) {
      CZarnUIBase* const item = Make(R"xml(
        <zarnpanel width="60" height="40" bkcolor="RGB(200,220,255)">
          <roundrect state="checked" bkcolor="green"/>
          <zarnstatic name="icon" left="4" top="4" width="12" height="12" bkcolor="blue"/>
        </zarnpanel>)xml");
      EXPECT_TRUE(list.InsertItem(IntToWString(i).c_str(), item));
    }
  }

  CZarnUIBase& Item(int index) const { return Find(IntToWString(index)); }

  // Bound after the base has built the window and before the constructor's body inserts the items.
  // It must not be used once a handler has deleted the list.
  CZarnListCtrl& list = Find<CZarnListCtrl>(L"it");
};

TEST(List, ArrangesItsItemsInAGrid) {
  const struct {
    int width;
    const char* attributes;
    int index;
    POINT corner;
  } kCases[] = {{300, "", 0, {20, 30}},
                {300, "", 3, {230, 30}},
                {300, "", 4, {20, 80}},
                {270, "", 1, {104, 30}},                   // Three columns, with the spare width between them.
                {50, "", 0, {40, 80}},                     // No column: the first line stays empty.
                {100, "borderleft='170'", 1, {180, 130}},  // Fewer than none.
                {300, "hspace='-60'", 0, {290, 80}}};
  for (const auto& [width, attributes, index, corner] : kCases) {
    const List window{width, 5, attributes, "<zarnstatic name='column' width='7' height='7'/>"};
    EXPECT_EQ(window.Item(index).GetRect(), RectAt(corner, 60, 40)) << width << ' ' << attributes;
    // A child from the markup that was not inserted as an item takes no cell of the grid and stays
    // at the list's corner.
    EXPECT_EQ(window.Find(L"column").GetRect(), (RECT{0, 20, 7, 27}));
  }
}

TEST(List, ReachesTheLastLineWhenTheBarCostsAColumn) {
  EXPECT_EQ(List(295, 8).Range(), 0) << "two lines of four";
  List window{295, 12};
  // Three lines of four would need 10 + 3 * 50 = 160 pixels, more than the 120 there are, so the
  // bar appears and leaves room for three columns. Four lines then need 210, and 210 - 120 = 90. A
  // range worked out from the first count would stop at 40 and hide the last line.
  EXPECT_EQ(window.Range(), 90) << "four lines of three";
  // The bar stays last among the children, behind the twelve items inserted.
  EXPECT_EQ(window.list.Children().back(), &window.Bar());
  window.Scroll(SB_LINEDOWN);
  EXPECT_EQ(window.Item(0).GetRect().top, 0);

  const test::RealPointer pointer{window};
  test::ClickAt(pointer, CenterOf(window.Item(7)));
  test::WheelToEnd(window);
  // The list ends at 140, so 10 pixels stay free below the last line, as many as above the first.
  EXPECT_EQ(window.Item(11).GetRect().bottom, 130);
  window.Look().Keep("list");

  // At 380 pixels high the 210 fit again. The scrolled distance must go with the range, or item 0
  // would stay above its place.
  window.list.SetRect({0, 20, 295, 400});
  EXPECT_EQ(window.Range(), 0);
  EXPECT_EQ(window.Item(0).GetRect().top, 30);
}

TEST(List, PlacesANewItemWhereTheComparerPutsIt) {
  // The using declaration makes the protected member nameable. The pointer taken through it is
  // still one to a member of CZarnListCtrl, so it works on a plain list without a cast.
  struct Derived : CZarnListCtrl {
    using CZarnListCtrl::comparer_;
  };
  List window{300, 2};
  window.list.*& Derived::comparer_ = [](CZarnUIBase* a, CZarnUIBase* b) { return a->GetName() > b->GetName(); };
  window.list.InsertItem(L"2", window.Make("<zarnstatic/>"));
  // The index counts down from 2 as x grows. Items 0 and 1 went in before there was a comparer and
  // change places too, so the whole list is put in order and not just the new item.
  for (int index = 2; const int left : {20, 90, 160}) EXPECT_EQ(window.Item(index--).GetRect().left, left);
}

TEST(List, SelectsWithTheLeftButtonOnly) {
  List window{300, 2};
  window.Listen(window.list.SelChanged, "selected");
  window.Listen(window.list.ItemLButtonDown, "down");
  window.Listen(window.list.ItemLButtonUp, "up");
  window.Listen(window.list.ItemRButtonUp, "right");
  window.Click(CenterOf(window.Find(L"icon")));
  window.Click(CenterOf(window.Item(1)));
  // The lines for down and up name the item and then the control that was hit, so a click on the
  // icon still counts for item 0. A selection names the new item and then the old one, and comes
  // after the release.
  EXPECT_EQ(window.Heard(),
            (Lines{"down 0 icon", "up 0 icon", "selected 0 null", "down 1 1", "up 1 1", "selected 1 0"}));
  EXPECT_EQ(window.Item(1).GetState(), kStateChecked);
  // The check mark fills the item but for one pixel at each edge, and the icon covers 12 by 12 of
  // it. A second checked item would add to the count.
  EXPECT_EQ(window.Look().Count(test::kGreen), 58 * 38 - 12 * 12) << "one item shows as checked";

  window.RightClick(CenterOf(window.Item(0)));
  EXPECT_EQ(window.Item(0).GetState(), kStateUnchecked);
  // Clicking the item that is already selected gives no new selection event. Of the two clicks on
  // empty ground the first clears the selection and the second has nothing to report.
  window.Click(CenterOf(window.Item(1)));
  window.Click({250, 120});
  window.Click({250, 120});
  EXPECT_EQ(window.Heard(), (Lines{"right 0 0", "down 1 1", "up 1 1", "selected null 1"}));
  EXPECT_EQ(window.Look().Count(test::kGreen), 0);
}

TEST(List, NamesTheSenderOfAHover) {
  List window{300, 2};
  window.Listen(window.list.ItemHover, "hover");
  window.Listen(window.list.ItemLeave, "leave");
  for (const POINT point : {CenterOf(window.Find(L"icon")), CenterOf(window.Item(1)), POINT{250, 120}})
    window.Send(WM_MOUSEMOVE, point);
  // The second name is the sender: the control hit for a hover, and for a leave the item that the
  // pointer goes to, or null over empty ground.
  EXPECT_EQ(window.Heard(), (Lines{"hover 0 icon", "leave 0 1", "hover 1 1", "leave 1 null"}));
}

TEST(List, ForgetsAnItemThatLeavesByAnyRoad) {
  for (const test::Road road : test::kRoads) {
    SCOPED_TRACE(road);
    List window{300, 3};
    window.Listen(window.list.SelChanged, "selected");
    const test::RealPointer pointer{window};
    test::ClickAt(pointer, CenterOf(window.Item(0)));
    const auto kept = test::TakeAway(road, {&window.Item(0)});

    CZarnUIBase* const fresh = window.Make("<zarnstatic width='60' height='40' bkcolor='RGB(200,220,255)'/>");
    window.list.InsertItem(L"fresh", fresh);
    window.Resize({320, 135});
    const bool all = road == test::Road::kDeleteAll;
    // With item 0 gone, the other two move up to 20 and 90 and the new one follows at 160. When
    // all are gone it takes the first place.
    EXPECT_EQ(fresh->GetRect(), RectAt({all ? 20 : 160, 30}, 60, 40)) << "the grid closes up";
    const test::Picture picture = window.Look();
    for (const int x : {50, 120, 190})
      EXPECT_EQ(picture.At(x, 50), x < 100 || !all ? RGB(200, 220, 255) : test::kWhite);
    test::ClickAt(pointer, {fresh->GetRect().left + 10, fresh->GetRect().top + 10});
    // The old item in the second line is null, since the one selected before has left the list.
    EXPECT_EQ(window.Heard(), (Lines{"selected 0 null", "selected fresh null"}));
  }
}

// Each event, with a handler that deletes, at its first firing from the named step on, the item that it names, every
// item, or the list. The list goes on with what is left, and no later event names what has gone.
TEST(List, GoesOnWhateverAHandlerOfItsEventsDeletes) {
  using test::Step;
  for (const auto& [label, arm, from] :
       test::ItemEventCases<CZarnListCtrl>("selected by the left click after a right click")) {
    for (const test::Deletion deletion : test::kDeletions) {
      SCOPED_TRACE(testing::Message{} << label << ": " << deletion);
      List window{300, 3};
      // Taken before anything is deleted, as the items may be gone by the time the points are
      // used. Later steps hit whatever lies there then.
      const POINT items[] = {CenterOf(window.Item(0)), CenterOf(window.Item(1)), CenterOf(window.Find(L"icon"))};
      window.Listen(window.list.SelChanged, "selected");
      window.Listen(window.list.ItemHover, "hover");
      window.Listen(window.list.ItemLeave, "leave");
      window.Listen(window.list.ItemLButtonUp, "up");
      test::Arming arming{from, [&] { arm(window, window.list, deletion); }};
      // The second round sends the same input to what the handler has left.
      for (int round = 0; round < 2; ++round) {
        arming.Before(Step::kMove);
        for (const POINT point : items) window.Send(WM_MOUSEMOVE, point);
        arming.Before(Step::kClick);
        window.Click(items[1]);
        arming.Before(Step::kRightClick);
        window.RightClick(items[0]);
        window.Send(WM_LBUTTONDBLCLK, items[1]);
        window.Click(items[0]);
        window.Send(WM_MOUSELEAVE, {310, 50});
        window.Click({250, 120});
      }
      // With the list itself deleted there is nothing to insert into, and window.list refers to a
      // control that has gone.
      if (deletion != test::Deletion::kContainer) {
        CZarnUIBase* const fresh = window.Make("<zarnstatic width='60' height='40'/>");
        window.list.InsertItem(L"fresh", fresh);
        window.Click(CenterOf(*fresh));
      }
      window.ExpectNoneHadLeft();
      if (deletion != test::Deletion::kContainer) {
        const Lines heard = window.Heard();
        EXPECT_NE(std::ranges::find(heard, "up fresh fresh"), heard.end());
      }
    }
  }
}

TEST(List, PlacesNothingWithoutItemsOrRoom) {
  const List empty{300, 0, "vscrollbarid='7' headctrlid='3' hspace='6'"};
  EXPECT_FALSE(empty.Bar().IsVisible());
  // The hspace is saved as given and bordertop, which was not given, as 10, while headctrlid='3'
  // comes back as a dash.
  EXPECT_EQ(empty.Saved({L"view", L"bordertop", L"hspace", L"headctrlid"}), L"icon 10 6 -");
  const List narrow{0, 9};
  // With no width, nine items ask for no bar and keep empty rectangles.
  EXPECT_FALSE(narrow.Bar().IsVisible());
  EXPECT_EQ(narrow.Item(8).GetRect(), RECT{});
}

}  // namespace
