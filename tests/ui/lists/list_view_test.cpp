// The list view and its header.
#include "ui/controls/lists/list_view.h"

#include <algorithm>
#include <functional>
#include <set>

#include "framework/util/text.h"
#include "tests/ui/lists/list_window.h"
#include "tests/ui/support/roads.h"
#include "ui/controls/lists/head_ctrl.h"

namespace {

using namespace ZarnUI;
using test::ClickAt;
using test::Lines;

// Both colours are repeated in the markup of kStyles. Change them together, or the pixel checks
// compare with the wrong colour.
constexpr COLORREF kSelected = RGB(150, 200, 255);
constexpr COLORREF kHovered = RGB(255, 240, 180);

// A hidden pattern for the button at the end of a column. Its 4 pixels come out of the column's
// width, so a column of 80 shows a cell of 76.
const std::string kSplit = R"(<splitbutton width="4" height="20" bkcolor="black" visible="false"/>)";
// The widths add up to 80 + 100 + 60 = 240, because the entry that is not an item does not count.
// The first column alone has limits, and the third is locked.
const std::string kColumns = R"xml(
  <Columns>
    <item width="80" height="20" min="50" max="120">
      <content><zarnstatic name="caption" text="Name" width="76" height="20" align="LEFT|TOP|RIGHT" transparentbk="true">
        <text state="all" font="font" left="2"/>
      </zarnstatic></content>
    </item>
    <item width="100" height="18"/>
    <other width="500"/>
    <item width="60" lock="true"/>
  </Columns>)xml";
const std::string kStyles = R"xml(
  <SelectedItemStyle bkcolor="RGB(150,200,255)" visible="false"/>
  <ForedItemStyle name="hover" bkcolor="RGB(255,240,180)" visible="false"/>)xml";
// A row has two cells for the header's three columns, so the last column stays without one. The
// cells' own widths of 100 and 50 matter when no header is shown. The second template has a height
// but no cells.
const std::string kTemplates = R"xml(
  <ItemTemplates>
    <ItemTemplate name="row">
      <zarnstatic name="cell" width="100" transparentbk="true"><text state="all" font="font" left="2"/></zarnstatic>
      <zarnstatic name="cell" width="50" text="12 KB" transparentbk="true"><text state="all" font="font"/></zarnstatic>
    </ItemTemplate>
    <ItemTemplate name="tall" height="35"/>
  </ItemTemplates>)xml";

std::string Header(const std::string& parts = kSplit + kColumns, const std::string& attributes = "") {
  return "<zarnheadctrl name='head' width='300' height='20' bkcolor='RGB(230,230,230)' " + attributes + ">" + parts +
         "</zarnheadctrl>";
}

// Six rows of 20 pixels fit under the header.
class View : public test::ListWindow {
 public:
  explicit View(int rows, const std::string& attributes = "vscrollbarid='7' multiple='true'",
                const std::string& parts = Header() + kStyles)
      : ListWindow{"<zarnlistview name='it' width='300' height='140' rowheight='20' bkcolor='white' " + attributes +
                       ">" + parts + kTemplates + "</zarnlistview>",
                   {320, 140}} {
    // Texts and not indexes identify the rows later, as an index shifts when an earlier row is
    // deleted.
    for (int i = 0; i < rows; ++i) view.AppendRow(L"row")->cells[0]->SetText(L"File " + IntToWString(i));
    Listen(view.SelChanged, "selected");
    Listen(view.RowLButtonUp, "up");
    Listen(view.RowRButtonUp, "right");
  }

  RECT Row(int index) const { return view.GetRow(index)->GetRect(); }
  // The row must exist, while a missing column makes at throw.
  RECT Cell(int row, int column) const { return view.GetRow(row)->cells.at(column)->GetRect(); }
  // An x of 70 lies in the first column, and 10 below the top is the middle of a row of 20 pixels.
  POINT On(int index, int x = 70) const { return {x, Row(index).top + 10}; }
  std::vector<int> Selection() const {
    std::vector<int> selected;
    for (int i = 0; i < view.GetRowCount(); ++i)
      if (view.GetRow(i)->selected) selected.push_back(i);
    return selected;
  }

  CZarnListView& view = Find<CZarnListView>(L"it");
};

constexpr WORD kCtrl = VK_LCONTROL;
constexpr WORD kShift = VK_LSHIFT;

// Clicks with modifiers held. The button's release is taken from the queue and held back, the keys
// are pressed once more, and only then is the release dispatched, so the keys are down while the
// view handles it. They are lifted afterwards, and the messages still queued are handled last.
void ClickHolding(std::initializer_list<WORD> keys, View& window, const test::RealPointer& pointer, POINT point) {
  for (const WORD key : keys) test::PressKey(key);
  pointer.PressAt(point);
  test::Lift();
  MSG release{};
  // Waits for the release and takes no other queued message out of turn.
  GetMessageW(&release, window.Hwnd(), WM_LBUTTONUP, WM_LBUTTONUP);
  // The keys repeat here, because Wine forgets injected modifiers whenever it hears that the pointer has moved.
  for (const WORD key : keys) test::PressKey(key);
  DispatchMessageW(&release);
  for (const WORD key : keys) test::LiftKey(key);
  test::PumpMessages();
}

// The right edges in the order of the children. The difference between two neighbours is the width
// of the later one, so a single list shows the whole arrangement.
std::vector<LONG> Edges(const CZarnUIBase& header) {
  std::vector<LONG> edges;
  for (const CZarnUIBase* part : header.Children()) edges.push_back(part->GetRect().right);
  return edges;
}

TEST(Header, LaysCellsAndSplitButtonsSideBySide) {
  const View window{0};
  auto& header = window.Find<CZarnHeadCtrl>(L"head");
  // Cells and buttons alternate. The first column ends at 80 with its button starting at 76, the
  // second at 180 and the third at 240.
  EXPECT_EQ(Edges(header), (std::vector<LONG>{76, 80, 176, 180, 236, 240}));
  EXPECT_EQ(header.GetTotalWidth(), 240);
  EXPECT_EQ(header.GetColumnSize(1).cy, 18);
  // Indexes on either side of the three columns give a width of 0.
  EXPECT_EQ(header.GetColumnSize(-1).cx + header.GetColumnSize(3).cx, 0);
  const auto clone = header.Clone();
  // The copy belongs to no window and still has to come to the same edges.
  clone->Layout(0, 0, 0);
  EXPECT_EQ(Edges(*clone), Edges(header));
  // Without a split button the cells take the full width of their columns.
  EXPECT_EQ(Edges(View{0, "", Header(kColumns)}.Find(L"head")), (std::vector<LONG>{80, 180, 240}));
}

TEST(Header, ResizesADraggedColumnWithinItsLimits) {
  View window{3};
  auto& header = window.Find<CZarnHeadCtrl>(L"head");
  window.Listen(header.ColumnResized, "resized");
  const test::RealPointer pointer{window};
  const auto drag = [&](int column, int distance) {
    // A column has its cell at 2 * column and its button right after it.
    const POINT grip = test::CenterOf(*header.Children().at(2 * column + 1));
    pointer.PressAt(grip);
    // The move goes down to y = 60, well below the header, and the drag must go on there.
    pointer.MoveTo({grip.x + distance, 60});
    pointer.Release();
    pointer.MoveTo({1, 1});
    return header.GetColumnSize(column).cx;
  };

  EXPECT_EQ(drag(1, 30), 130);
  EXPECT_EQ(window.Heard().at(0), "resized 1 head");
  // Cells follow the header: the second column starts at 80 and is now 130 wide. Row 2 lies below
  // the header's 20 pixels and two rows of 20.
  EXPECT_EQ(window.Cell(2, 1), (RECT{80, 60, 210, 80}));
  EXPECT_EQ(window.Row(2).right, 270);
  EXPECT_EQ(drag(2, -20), 60) << "locked";
  EXPECT_EQ(window.Heard(), Lines{});
  // 80 - 70 would be 10, so the minimum of 50 holds; from there 50 + 200 is cut to the maximum of
  // 120. The next column has no limits of its own, so its button sets the least width.
  EXPECT_EQ(drag(0, -70), 50);
  EXPECT_EQ(drag(0, 200), 120);
  EXPECT_EQ(drag(1, -200), 4) << "the split button's own width";

  // The first column is now 120 wide and the second 4, so its button covers 120 to 124. The first
  // move makes the column 14 wide, and the one after the capture is lost must change nothing.
  window.Send(WM_LBUTTONDOWN, {122, 10});
  window.Send(WM_MOUSEMOVE, {132, 10});
  ReleaseCapture();
  window.Send(WM_MOUSEMOVE, {150, 10});
  EXPECT_EQ(header.GetColumnSize(1).cx, 14) << "a drag ends when the window loses the mouse";
}

TEST(Header, KeepsItsColumnsWhenTheirPartsLeaveByAnyRoad) {
  for (const test::Road road : test::kRoads) {
    SCOPED_TRACE(road);
    View window{3};
    auto& header = window.Find<CZarnHeadCtrl>(L"head");
    window.Listen(header.ColumnResized, "resized");
    const test::RealPointer pointer{window};
    const POINT grip = test::CenterOf(*header.Children().at(1));
    pointer.PressAt(grip);
    // The cell and the button of the first column leave while that button is held down.
    const auto kept = test::TakeAway(road, {header.Children().at(0), header.Children().at(1)});
    pointer.MoveTo({grip.x + 30, 10});
    pointer.Release();
    EXPECT_EQ(window.Heard(), Lines{}) << "the drag has ended with its split button";

    window.Resize({320, 130});
    window.Look();
    // Widths belong to the columns and not to the parts that show them, so the rows keep their
    // places when a cell and its button go.
    EXPECT_EQ(header.GetTotalWidth(), 240);
    EXPECT_EQ(window.Cell(0, 1), (RECT{80, 20, 180, 40}));
    if (road == test::Road::kDeleteAll) continue;
    // With the first column's parts gone, child 1 is the button of the second column. Dragging it
    // must change the second column, not the one that now has no parts.
    const POINT next = test::CenterOf(*header.Children().at(1));
    pointer.PressAt(next);
    pointer.MoveTo({next.x + 30, 10});
    pointer.Release();
    EXPECT_EQ(window.Cell(0, 1), (RECT{80, 20, 210, 40}));
  }
}

TEST(ListView, ForgetsTheRowsAndPartsThatLeaveByAnyRoad) {
  for (const test::Road road : test::kRoads) {
    SCOPED_TRACE(road);
    View window{3};
    const test::RealPointer pointer{window};
    ClickAt(pointer, window.On(1));
    pointer.MoveTo(window.On(2));
    // A copy, since the row's own vector goes when its cells do.
    std::vector<CZarnUIBase*> leaving = window.view.GetRow(1)->cells;
    for (const wchar_t* part : {L"head", L"hover"}) leaving.push_back(&window.Find(part));
    // Still valid below only where the rows are not all deleted, which is why its rectangle is
    // checked under that condition.
    const CListViewRow& last = *window.view.GetRow(2);
    const auto kept = test::TakeAway(road, leaving);

    for (int i = 0; i < 2; ++i) window.view.AppendRow(L"row")->cells[0]->SetText(L"New " + IntToWString(i));
    window.Resize({320, 130});
    const bool all = road == test::Road::kDeleteAll;
    // Three rows less the one whose cells left, plus two new ones, make 4. When all children went,
    // just the new ones count.
    ASSERT_EQ(window.view.GetRowCount(), all ? 2 : 4) << "a row goes with its cells";
    if (!all) {
      EXPECT_EQ(last.GetRect(), (RECT{0, 20, 300, 40}));
    }
    // The header has left too, so the rows start at 0: four rows end at 80 and two at 40.
    EXPECT_EQ(window.Row(window.view.GetRowCount() - 1).bottom, all ? 40 : 80) << "with no header above";
    const test::Picture refilled = window.Look();
    if (all) refilled.Keep("list_view_refilled");
    // Neither the old selection nor the old hover may leave its colour on the rows that took their
    // places.
    for (int y = 10; y < 130; y += 20) EXPECT_EQ(refilled.At(70, y), test::kWhite) << y;

    window.Heard();
    const int clicked = window.view.GetRowCount() - 1;
    ClickAt(pointer, window.On(clicked, 71));
    // The old row is -1, because the one selected before has gone.
    const std::string selected = "selected " + std::to_string(clicked) + " -1";
    EXPECT_EQ(window.Heard(), (Lines{selected, selected, "up " + std::to_string(clicked) + " cell"}));
    // When all children were deleted, the control that shows the selection went with them. The row
    // is still selected and reported, but nothing colours it.
    EXPECT_EQ(window.Look().At(70, window.On(clicked).y), all ? test::kWhite : kSelected);
  }
}

TEST(ListView, SizesItsCellsWithoutAVisibleHeader) {
  for (const std::string& header : {std::string{}, Header(kColumns, "visible='false'")}) {
    // Seven rows of 20 fill the 140 pixels exactly, so a hidden header must take no height. Nor do
    // its columns apply: the second cell lies at 100 to 150, by the template's widths.
    const View window{7, "vscrollbarid='7'", header};
    EXPECT_EQ(window.Range(), 0);
    EXPECT_EQ(window.Cell(0, 1), (RECT{100, 0, 150, 20}));
    // A template name that does not exist gives no row, and the row appended next is number 7.
    EXPECT_FALSE(window.view.AppendRow(L"unknown"));
    window.view.AppendRow(L"tall");
    // The extra 35 pixels no longer fit, so the bar appears and takes 10 of the 300 pixels.
    EXPECT_EQ(window.Row(7), (RECT{0, 140, 290, 175}));
    // Cells shrink with the view: 100 * 290 / 300 gives 96 and 50 * 290 / 300 gives 48, which ends
    // at 144.
    EXPECT_EQ(window.Cell(0, 1), (RECT{96, 0, 144, 20}));
    // With a design width of 0 there is nothing to scale by, and the cells go back to their own
    // widths.
    window.view.SetDesignRect(0, 0, 0, 0);
    window.view.LayoutRows();
    EXPECT_EQ(window.Cell(0, 1), (RECT{100, 0, 150, 20}));
  }
}

TEST(ListView, ScrollsItsLastRowIntoSightUnderTheHeader) {
  EXPECT_EQ(View{6}.Range(), 0);
  // The header's 20 and seven rows make 160, which is 20 more than the view has.
  EXPECT_EQ(View{7}.Range(), 20) << "the rows alone would fit";
  View window{30};
  EXPECT_EQ(window.Find(L"head").GetRect(), (RECT{0, 0, 290, 20}));
  const test::RealPointer pointer{window};
  ClickAt(pointer, window.On(0));
  // The wheel goes straight to a cell, which has nothing to scroll, so the view has to take it.
  window.view.GetRow(0)->cells[0]->OnMouseWheel(0, static_cast<WheelDelta>(-WHEEL_DELTA), {});
  EXPECT_LT(window.Row(0).top, 20) << "a cell passes the wheel on";
  test::WheelToEnd(window);
  EXPECT_EQ(window.Row(29).bottom, 140);
  // After scrolling, rows lie behind the header at this point. The click must not reach them, so
  // the selection stays as it was.
  ClickAt(pointer, {70, 10});
  EXPECT_EQ(window.Selection(), std::vector{0}) << "the header covers a row";

  // Dragged to the middle the thumb leaves the last row below the view; dragged to the top it
  // brings the first row back to just under the header.
  pointer.PressAt(test::CenterOf(window.Find(L"thumb")));
  pointer.MoveTo({295, 70});
  EXPECT_GT(window.Row(29).top, 140);
  pointer.MoveTo({295, 0});
  pointer.Release();
  EXPECT_EQ(window.Row(0).top, 20);
}

TEST(ListView, SelectsWithCtrlAndShift) {
  View window{8};
  const test::RealPointer pointer{window};
  ClickAt(pointer, window.On(1));
  window.Heard();
  ClickAt(pointer, window.On(3));
  // A selection names the new row and then the old one. One click reports it twice before the
  // release is heard.
  EXPECT_EQ(window.Heard(), (Lines{"selected 3 1", "selected 3 1", "up 3 cell"}));
  ClickHolding({kCtrl}, window, pointer, window.On(3, 71));
  // Ctrl on a selected row takes it out again and leaves no anchor, hence the -1.
  EXPECT_EQ(window.Heard(), (Lines{"selected 3 3", "selected -1 3", "up 3 cell"}));
  ClickHolding({kShift}, window, pointer, window.On(1));
  EXPECT_EQ(window.Selection(), (std::vector{0, 1})) << "from the top, without an anchor";
  ClickHolding({kCtrl}, window, pointer, window.On(3));
  // Right of the last column, which ends at 240, so no row is hit. With Ctrl held the selection
  // stays.
  ClickHolding({kCtrl}, window, pointer, {270, 30});
  EXPECT_EQ(window.Selection(), (std::vector{0, 1, 3}));
  window.Heard();
  ClickHolding({kCtrl, kShift}, window, pointer, window.On(4));
  // The range from row 3 to row 4 is added to what is selected, and the anchor goes back to 3.
  EXPECT_EQ(window.Heard(), (Lines{"selected 3 3", "selected 4 3", "selected 3 3", "up 4 cell"}));

  pointer.MoveTo(window.On(2));
  const test::Picture picture = window.Look();
  picture.Keep("list_view");
  for (int row = 0; const COLORREF colour : {kSelected, kSelected, kHovered, kSelected, kSelected, test::kWhite})
    EXPECT_EQ(picture.At(70, window.On(row++).y), colour) << row;

  // Without Ctrl the range replaces the selection. It runs from the anchor 3 up to 2, so rows 0, 1
  // and 4 drop out.
  ClickHolding({kShift}, window, pointer, window.On(2, 71));
  EXPECT_EQ(window.Selection(), (std::vector{2, 3}));
}

TEST(ListView, SelectsOneRowAtMostUnlessItIsMultiple) {
  View window{4, "", Header()};
  const test::RealPointer pointer{window};
  ClickAt(pointer, window.On(0));
  // Ctrl and Shift together would add a range in a multiple view; here the clicked row simply
  // replaces the other.
  ClickHolding({kCtrl, kShift}, window, pointer, window.On(2));
  EXPECT_EQ(window.Selection(), std::vector{2});
  ClickHolding({kCtrl}, window, pointer, {70, 130});
  EXPECT_EQ(window.view.GetSelectedCount(), 0);
}

TEST(ListView, KeepsAMultipleSelectionUnderARightClick) {
  View window{4};
  for (const int row : {0, 1}) window.view.SelectRow(row, true);
  window.Heard();
  window.RightClick(window.On(0));
  EXPECT_EQ(window.Selection(), (std::vector{0, 1}));
  window.RightClick(window.On(3));
  EXPECT_EQ(window.Selection(), std::vector{3});
  window.RightClick({70, 130});
  // Row 0 is already selected, so a right click there reports nothing but itself. Row 3 is not and
  // takes over the selection. The click below the rows clears it and raises no row event.
  EXPECT_EQ(window.Heard(), (Lines{"right 0 cell", "selected 3 3", "selected 3 0", "right 3 cell", "selected -1 3"}));
}

TEST(ListView, FollowsTheArrowKeysAfterAClick) {
  View window{8};
  const test::RealPointer pointer{window};
  ClickAt(pointer, window.On(4));
  // The second 7 checks that the key stops at the last row. The eight rows and the header need 180
  // pixels, so the view has to scroll for the row to end within 140.
  for (const int row : {5, 6, 7, 7}) {
    test::Type(window, VK_DOWN);
    EXPECT_EQ(window.Selection(), std::vector{row});
    EXPECT_LE(window.Row(row).bottom, 140);
  }
  for (const int row : {6, 5, 4, 3, 2, 1, 0, 0}) {
    test::Type(window, VK_UP);
    EXPECT_EQ(window.Selection(), std::vector{row});
    // Going up, a row has to clear the header's 20 pixels and not just the view's top.
    EXPECT_GE(window.Row(row).top, 20);
  }
  // SelectRow adds row 2 to the selected row 0. A key that moves nothing still cuts the selection
  // down to the anchor.
  window.view.SelectRow(2, true);
  test::Type(window, 'A');
  EXPECT_EQ(window.Selection(), std::vector{2});
}

TEST(ListView, HoversEveryRowButTheAnchor) {
  // The mode is compared by exact case: "FullView" counts as unknown and gives the columns' width
  // of 240, as "grid" does, while "fullview" gives the view's 300.
  for (const auto& [mode, right] : {std::pair{"fullview", 300}, {"FullView", 240}, {"grid", 240}}) {
    View window{3, std::string{"rowselect='"} + mode + "'"};
    window.view.SelectOnly(1);
    window.Heard();
    window.Listen(window.view.RowMouseMove, "move");
    const CZarnUIBase& hover = window.Find(L"hover");
    // Row 5 stands for y = 130, below the three rows, where the hover hides and no move is
    // reported. Over the anchor the hover hides as well, but the move is still heard.
    for (const auto& [row, shown] : {std::pair{0, true}, {1, false}, {2, true}, {2, true}, {5, false}}) {
      window.Send(WM_MOUSEMOVE, {70, 30 + 20 * row});
      EXPECT_EQ(hover.IsVisible(), shown) << row;
    }
    EXPECT_EQ(window.Heard(), (Lines{"move 0 cell", "move 1 cell", "move 2 cell", "move 2 cell"}));
    // The hidden hover keeps the rectangle of the last row it showed.
    EXPECT_EQ(hover.GetRect(), (RECT{0, 60, right, 80})) << mode;
  }
}

// The rows have no cell in the last column, so a click there lands on the selection control.
TEST(ListView, ReplacesTheSelectionControlInsideItsOwnClick) {
  View window{3};
  struct {
    // Notes whether the control named as sender had already been taken out of the view when the
    // release was reported.
    void OnUp(int, CZarnUIBase* sender, UINT, POINT) { detached = sender->IsRetired() && !sender->GetParent(); }
    bool detached = false;
  } witness;
  window.view.RowLButtonUp.Add(std::pair{&witness, &decltype(witness)::OnUp});
  // Puts the selection control over row 1, so that the click at x = 200 lands on it.
  window.view.SelectOnly(1);
  const size_t children = window.view.GetChildCount();
  window.Click(window.On(1, 200));
  window.RightClick(window.On(1, 200));
  EXPECT_TRUE(witness.detached);
  // One selection control takes the place of the other, so the count must not grow with the
  // clicks.
  EXPECT_EQ(window.view.GetChildCount(), children);
  EXPECT_EQ(window.Look().At(200, 50), kSelected);
}

TEST(ListView, SurvivesAHandlerThatClosesTheWindow) {
  View window{3};
  struct {
    void OnSelected(int, int) { DestroyWindow(host); }
    HWND host;
  } closer{window.Hwnd()};
  window.view.SelChanged.Add(std::pair{&closer, &decltype(closer)::OnSelected});
  window.Click(window.On(1));
  // The window is destroyed in the middle of the click, and the release must still be reported
  // with its row and its cell.
  EXPECT_EQ(window.Heard().back(), "up 1 cell");
}

// What the view's events name in one step, each row by the text of its first cell at the time.
class RowNames {
 public:
  // The events keep a pointer to this object, so it has to stay where it is for as long as they
  // can fire.
  explicit RowNames(CZarnListView& view) : view_{view} {
    for (CZarnListView::RowEvent* event : {&view.RowMouseMove, &view.RowLButtonDown, &view.RowLButtonUp,
                                           &view.RowRButtonDown, &view.RowRButtonUp, &view.RowLButtonDblClk})
      event->Add(std::pair{this, &RowNames::OnRow});
    view.SelChanged.Add(std::pair{this, &RowNames::OnSelected});
  }

  static std::string Of(CZarnListView& view, int index) {
    if (index == CZarnListView::kNoRow) return "none";
    const CListViewRow* const row = view.GetRow(index);
    // An index without a row becomes "row 7" or the like. That is no row's text, so a step that
    // reports one fails.
    return row ? WideToUtf8(row->cells.at(0)->GetText().c_str()) : "row " + std::to_string(index);
  }
  // Empties the set, so the next step starts without the names of this one.
  std::set<std::string> Take() { return std::exchange(names_, {}); }

 private:
  void OnRow(int row, CZarnUIBase*, UINT, POINT) { names_.insert(Of(view_, row)); }
  // Both rows are looked up at once, while the indexes still fit the view; a later handler may
  // delete rows and shift them.
  void OnSelected(int row, int oldRow) { names_.insert({Of(view_, row), Of(view_, oldRow)}); }

  CZarnListView& view_;
  std::set<std::string> names_;
};

// Names the selected rows by their text, which still identifies them after others were deleted.
std::set<std::string> SelectedRows(CZarnListView& view) {
  std::set<std::string> selected;
  for (int i = 0; i < view.GetRowCount(); ++i)
    if (view.GetRow(i)->selected) selected.insert(RowNames::Of(view, i));
  return selected;
}

// Each event, with a handler that deletes, at its first firing from the named step on, the row that it names, every
// row, or the view. The view goes on with what is left: each step names only the rows it is about, by their place as it
// is now, and a range selects those of its rows that are left.
TEST(ListView, GoesOnWhateverAHandlerOfItsEventsDeletes) {
  // The values index both kAbout and kPlay, and they are played in this order, so a new step needs
  // an entry in both.
  enum Step { kMoveToLast, kShiftClick, kClick, kRightClick, kDoubleClick, kClickBelow, kLeave, kSteps };
  // The rows that each step is about: those under the pointer, in a range, or the anchor before it.
  const std::set<int> kAbout[kSteps] = {{4}, {0, 1, 2}, {3}, {3, 4}, {1}, {4}, {}};
  // A null event stands for SelChanged, which several kinds of click raise; the step tells from
  // where on to listen for it.
  constexpr struct {
    const char* label;
    CZarnListView::RowEvent CZarnListView::*event;
    Step from = kMoveToLast;
  } kRowEvents[] = {{"move", &CZarnListView::RowMouseMove},
                    {"down", &CZarnListView::RowLButtonDown},
                    {"up", &CZarnListView::RowLButtonUp},
                    {"right down", &CZarnListView::RowRButtonDown},
                    {"right up", &CZarnListView::RowRButtonUp},
                    {"double", &CZarnListView::RowLButtonDblClk},
                    {"selected in a range", nullptr, kShiftClick},
                    {"selected by a click", nullptr, kClick},
                    {"selected by a right click", nullptr, kRightClick}};
  for (const auto& [label, event, from] : kRowEvents) {
    for (const test::Deletion deletion : test::kDeletions) {
      SCOPED_TRACE(testing::Message{} << label << ": " << deletion);
      View window{5};
      CZarnListView& view = window.view;
      RowNames named{view};
      // Taken while the five rows are in place. After a deletion the same points may hit another
      // row or none.
      POINT rows[5];
      for (int i = 0; i < 5; ++i) rows[i] = window.On(i);
      // Returns a copy, because the row may vanish while its cells are deleted, and nothing when
      // it has already gone.
      const auto cellsOf = [&view](int index) {
        const CListViewRow* const row = view.GetRow(index);
        return row ? row->cells : std::vector<CZarnUIBase*>{};
      };
      // A row goes with its cells, so the handler that is to delete a row is given the cells to
      // delete.
      const auto arm = [&] {
        if (event)
          window.DeleteOnFirst(view.*event, deletion, view,
                               [=](int row, CZarnUIBase*, UINT, POINT) { return cellsOf(row); });
        if (!event) window.DeleteOnFirst(view.SelChanged, deletion, view, [=](int row, int) { return cellsOf(row); });
      };

      const std::function<void()> kPlay[kSteps] = {[&] { window.Send(WM_MOUSEMOVE, rows[4]); },
                                                   [&] {
                                                     test::PressKey(VK_LSHIFT);
                                                     // Nothing is selected before this step, so the range
                                                     // runs from row 0 to row 2.
                                                     window.Click(rows[2]);
                                                     test::LiftKey(VK_LSHIFT);
                                                   },
                                                   [&] { window.Click(rows[3]); },
                                                   [&] { window.RightClick(rows[4]); },
                                                   [&] { window.Send(WM_LBUTTONDBLCLK, rows[1]); },
                                                   [&] {
                                                     // The header and five rows end at 120, so this lies
                                                     // below them even when no row has been deleted.
                                                     window.Click({70, 130});
                                                   },
                                                   [&] {
                                                     window.Send(WM_MOUSELEAVE, {310, 70});
                                                   }};
      for (int step = 0; step < kSteps; ++step) {
        // Armed just before its step, so that an earlier step does not use up the first firing.
        if (step == from) arm();
        kPlay[step]();
        // No row at all is a fair answer in any step. Otherwise the names must be among the step's
        // own rows, even when an index has shifted to another row.
        std::set<std::string> about{"none"};
        for (const int row : kAbout[step]) about.insert("File " + std::to_string(row));
        for (const std::string& name : named.Take()) EXPECT_TRUE(about.contains(name)) << name << " in step " << step;
        if (step != kShiftClick || deletion == test::Deletion::kContainer) continue;
        std::set<std::string> left;
        for (int i = 0; i < view.GetRowCount(); ++i) left.insert(RowNames::Of(view, i));
        // Unless the clicked row has gone before its release.
        if (!left.contains("File 2")) continue;
        // Compares texts, which orders the rows correctly as long as their numbers have one digit.
        std::erase_if(left, [](const std::string& row) { return row > "File 2"; });
        EXPECT_EQ(SelectedRows(view), left);
      }
      if (deletion == test::Deletion::kContainer) continue;
      // Whatever was deleted, a new row must still take the click, and it must end up as the only
      // one selected.
      view.AppendRow(L"row")->cells[0]->SetText(L"fresh");
      window.Click(window.On(view.GetRowCount() - 1));
      EXPECT_EQ(SelectedRows(view), std::set<std::string>{"fresh"});
    }
  }
}

TEST(Lists, TakeAnyInputWithMissingPartsAndZeroSizes) {
  const std::string parts[] = {"", "<zarnheadctrl/><SelectedItemStyle/><ForedItemStyle/><ItemTemplates/>",
                               "<splitbutton/><Columns><item/><item width='-5'><empty/></item></Columns>"};
  for (const std::string tag : {"zarntreectrl", "zarntreectrlex", "zarnlistctrl", "zarnlistview", "zarnheadctrl"}) {
    // Three sets of parts with two sets of attributes make six controls for a tag. They are set 10
    // pixels apart, so they share the 60 pixels of the window. The first set of attributes gives
    // no size.
    std::string content;
    for (int top = 0; const std::string& part : parts)
      for (const char* rest : {"vscrollbarid='7'", "vscrollbarid='8' width='40' height='10'"})
        content += "<" + tag + " top='" + std::to_string(10 * top++) + "' " + rest + ">" + part + "</" + tag + ">";
    test::ListWindow window{content, {40, 60}};
    ASSERT_EQ(window.Root().GetChildCount(), 6u) << tag;
    for (CZarnUIBase* control : window.Root().Children()) {
      window.Click(test::CenterOf(*control));
      window.RightClick(test::CenterOf(*control));
      control->OnMouseWheel(0, WHEEL_DELTA, {});
      // Keys go straight to the control, so it gets them whether or not the click gave it the
      // focus.
      for (const WPARAM key : {VK_DOWN, VK_UP, VK_SPACE}) control->OnKeyDown(key, 0);
      // Not every tag need be a panel, and OnScroll is called on those that are.
      if (auto* const panel = dynamic_cast<CZarnPanel*>(control))
        panel->OnScroll(SB_BOTTOM, 0, panel->GetVerticalBar());
    }
    window.Look();
    // After drawing once, the window shrinks to nothing, which lays out the controls without any
    // room.
    window.Resize({0, 0});
  }
}

}  // namespace
