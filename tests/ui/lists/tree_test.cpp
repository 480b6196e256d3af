// The tree and the extended tree.
#include "tests/ui/lists/list_window.h"
#include "tests/ui/support/roads.h"
#include "ui/controls/lists/tree_ctrl.h"
#include "ui/controls/lists/tree_ctrl_ex.h"
#include "ui/host_messages.h"

namespace {

using namespace ZarnUI;
using test::CenterOf;
using test::Lines;

class Tree : public test::ListWindow {
 public:
  explicit Tree(const std::string& attributes = "vscrollbarid='7'", int height = 100)
      : ListWindow{"<zarntreectrl name='it' width='200' height='" + std::to_string(height) +
                       "' bkcolor='white' align='LEFT|TOP|RIGHT|BOTTOM' " + attributes + "/>",
                   {220, height}} {
    Listen(tree.SelChanged, "selected");
  }

  // The row's left half is a child of the item.
  CZarnUIBase& Add(const std::string& name, CZarnUIBase* parent = nullptr, int height = 40) {
    CZarnUIBase* const item =
        Make("<zarnpanel name='" + name + "' height='" + std::to_string(height) + "' bkcolor='RGB(200,220,255)'>" +
             "<zarnstatic name='label' width='80' height='20' transparentbk='true' text='" + name +
             "'><text state='all' font='font' left='4'/></zarnstatic></zarnpanel>");
    EXPECT_TRUE(tree.InsertItem(parent, item, 0));
    return *item;
  }

  CZarnTreeCtrl& tree = Find<CZarnTreeCtrl>(L"it");
};

TEST(Tree, StacksItsRowsAndScrollsToTheLastOne) {
  Tree window;
  const CZarnUIBase& first = window.Add("a");
  window.Add("b");
  EXPECT_EQ(window.Range(), 0) << "the second row ends exactly at the bottom";
  EXPECT_EQ(first.GetRect(), (RECT{10, 10, 200, 50}));
  const CZarnUIBase& last = window.Add("c");
  EXPECT_EQ(last.GetRect(), (RECT{10, 110, 190, 150}));
  EXPECT_EQ(window.Range(), 50);

  constexpr struct {
    UINT code;
    int offset;
  } kSteps[] = {{SB_LINEUP, 0}, {SB_LINEDOWN, 10}, {SB_THUMBPOSITION, 10}, {SB_BOTTOM, 50}, {SB_LINEUP, 40},
                {SB_PAGEUP, 0}, {SB_PAGEDOWN, 50}, {SB_THUMBTRACK, 33},    {SB_TOP, 0}};
  for (const auto& [code, offset] : kSteps) {
    window.Scroll(code, 33);
    EXPECT_EQ(first.GetRect().top, 10 - offset) << code;
  }

  const test::RealPointer pointer{window};
  test::ClickAt(pointer, {20, 20});
  test::WheelToEnd(window);
  EXPECT_EQ(last.GetRect().bottom, 100);
}

TEST(Tree, ShowsTheBarWhenOnlyTheGapsOverflow) {
  Tree window;
  for (int i = 0; i < 4; ++i) window.Add("row", nullptr, 20);
  EXPECT_EQ(window.Range(), 20);
  window.Scroll(SB_BOTTOM);
  window.Resize({220, 110});
  EXPECT_EQ(window.Find(L"row").GetRect().top, 0) << "the offset follows a shrinking range";
  window.Resize({220, 120});
  EXPECT_EQ(window.Range(), 0);
  EXPECT_EQ(window.Find(L"row").GetRect().top, 10);
}

TEST(Tree, ExpandsAndSelectsTheClickedRow) {
  Tree window{"vscrollbarid='7' vspace='2'", 150};
  CZarnUIBase& parent = window.Add("parent", nullptr, 20);
  CZarnUIBase stranger;
  const CZarnUIBase& sibling = window.Add("sibling", &stranger, 20);
  CZarnUIBase& child = window.Add("child", &parent, 20);
  const CZarnUIBase& leaf = window.Add("leaf", &child, 20);
  EXPECT_FALSE(child.IsVisible());
  EXPECT_EQ(sibling.GetRect().top, 32);

  const test::RealPointer pointer{window};
  test::ClickAt(pointer, {20, 20});
  test::ClickAt(pointer, {150, 40});
  EXPECT_EQ(window.Heard(), (Lines{"selected parent null", "selected child parent"}));
  EXPECT_EQ(leaf.GetRect(), (RECT{10, 54, 200, 74}));
  EXPECT_EQ(sibling.GetRect().top, 76);
  const test::Picture expanded = window.Look();
  expanded.Keep("tree");
  EXPECT_EQ(expanded.At(150, 85), RGB(200, 220, 255));

  test::ClickAt(pointer, {20, 20});
  EXPECT_FALSE(child.IsVisible() || leaf.IsVisible());
  EXPECT_EQ(window.Look().At(150, 85), test::kWhite);
  test::ClickAt(pointer, {21, 20});
  EXPECT_TRUE(leaf.IsVisible()) << "the child has stayed expanded";
  EXPECT_EQ(window.Heard(), Lines{"selected parent child"});
}

TEST(Tree, ChecksTheRowUnderARightClick) {
  Tree window;
  const CZarnUIBase& a = window.Add("a");
  const CZarnUIBase& b = window.Add("b");
  window.Listen(window.tree.ItemRButtonDown, "down");
  window.Listen(window.tree.ItemRButtonUp, "up");
  window.RightClick(CenterOf(a));
  window.Send(WM_RBUTTONUP, CenterOf(b));
  window.RightClick(CenterOf(b));
  EXPECT_EQ(window.Heard(), (Lines{"down a", "up a", "selected a null", "up b", "down b", "up b", "selected b a"}));
  EXPECT_EQ(a.GetState(), kStateUnchecked);
  EXPECT_EQ(b.GetState(), kStateChecked);
}

TEST(Tree, ReportsTheMouseByRow) {
  Tree window;
  window.Add("a");
  window.Add("b");
  window.Listen(window.tree.ItemHover, "hover");
  window.Listen(window.tree.ItemLeave, "leave");
  window.Listen(window.tree.ItemLButtonDblClk, "double");
  // A row's label, the row itself, the next row, the bare tree twice, a row, and out of the tree.
  for (const POINT point : {POINT{20, 20}, {150, 20}, {150, 70}, {5, 70}, {5, 71}, {150, 20}, {210, 20}})
    window.Send(WM_MOUSEMOVE, point);
  window.Send(WM_LBUTTONDBLCLK, {20, 70});
  EXPECT_EQ(window.Heard(), (Lines{"hover a", "leave a", "hover b", "leave b", "hover a", "leave a", "double b"}));
}

TEST(Tree, SavesAndClonesItsSpacingButNoRows) {
  Tree window{"borderleft='1' bordertop='2' borderbottom='4'"};
  EXPECT_EQ(window.Saved({L"borderleft", L"bordertop", L"borderright", L"borderbottom", L"vspace"}), L"1 2 10 4 10");
  for (int i = 0; i < 3; ++i) window.Add("row");
  EXPECT_EQ(window.tree.Children().back()->GetRect(), (RECT{1, 102, 191, 142})) << "without a bar, rows just go on";

  const auto clone = CloneOf(window.tree);
  CZarnUIBase* const item = window.Make("<zarnstatic height='5'/>");
  clone->InsertItem(nullptr, item, 0);
  EXPECT_EQ(item->GetRect(), (RECT{1, 2, 191, 7}));
}

TEST(Tree, ForgetsARowThatLeavesByAnyRoad) {
  for (const test::Road road : test::kRoads) {
    SCOPED_TRACE(road);
    Tree window;
    window.Listen(window.tree.ItemLeave, "leave");
    CZarnUIBase& gone = window.Add("gone", nullptr, 20);
    const CZarnUIBase& child = window.Add("child", &gone, 20);
    window.Add("other", nullptr, 20);
    const test::RealPointer pointer{window};
    test::ClickAt(pointer, CenterOf(gone));
    const auto kept = test::TakeAway(road, {&gone});

    const CZarnUIBase& fresh = window.Add("fresh", nullptr, 20);
    window.Resize({220, 98});
    const bool all = road == test::Road::kDeleteAll;
    EXPECT_EQ(fresh.GetRect().top, all ? 10 : 70) << "the rows close up";
    if (!all) {
      EXPECT_EQ(child.GetRect(), (RECT{10, 10, 200, 30})) << "in its parent's place";
    }
    const test::Picture picture = window.Look();
    EXPECT_EQ(picture.At(150, fresh.GetRect().top + 10), RGB(200, 220, 255));
    EXPECT_EQ(picture.At(150, fresh.GetRect().bottom + 5), test::kWhite);
    test::ClickAt(pointer, {150, fresh.GetRect().top + 10});
    EXPECT_EQ(window.Heard(), (Lines{"selected gone null", "selected fresh null"}));
  }
}

TEST(Tree, LetsGoOfTheHandlersOfARowThatHasLeft) {
  Tree window;
  CZarnUIBase& row = window.Add("row", nullptr, 20);
  window.Add("child", &row, 20);
  ASSERT_TRUE(window.tree.RemoveChild(&row));
  window.tree.InsertItem(nullptr, &row, 0);
  const CZarnUIBase& leaf = window.Add("leaf", &row, 20);
  window.Click(CenterOf(row));
  EXPECT_TRUE(leaf.IsVisible()) << "one click, one toggle";
  EXPECT_EQ(window.Heard(), Lines{"selected row null"});

  ASSERT_TRUE(window.tree.RemoveChild(&row));
  window.Root().DeleteChild(&window.tree);
  window.Root().Adopt(std::unique_ptr<CZarnUIBase>{&row});
  window.Click(CenterOf(row));
  window.Send(WM_MOUSEWHEEL, CenterOf(row));
  EXPECT_EQ(window.Heard(), Lines{}) << "the tree has gone, and the row calls nothing of it";
}

// Each event, with a handler that deletes, at its first firing from the named step on, the row that it names, every
// row, or the tree. The tree goes on with what is left, and no later event names what has gone.
TEST(Tree, GoesOnWhateverAHandlerOfItsEventsDeletes) {
  using test::Step;
  for (const auto& [label, arm, from] : test::ItemEventCases<CZarnTreeCtrl>("selected by a right click")) {
    for (const test::Deletion deletion : test::kDeletions) {
      SCOPED_TRACE(testing::Message{} << label << ": " << deletion);
      Tree window;
      const POINT a = CenterOf(window.Add("a", nullptr, 20));
      const POINT b = CenterOf(window.Add("b", nullptr, 20));
      window.Add("c", &window.Find(L"b"), 20);
      POINT c{};  // Where c shows once the first click has expanded b; a handler may have deleted either by then.
      window.Listen(window.tree.ItemHover, "hover");
      window.Listen(window.tree.ItemLeave, "leave");
      window.Listen(window.tree.ItemLButtonUp, "up");
      window.Listen(window.tree.ItemRButtonUp, "right up");
      test::Arming arming{from, [&] { arm(window, window.tree, deletion); }};
      for (int round = 0; round < 2; ++round) {
        arming.Before(Step::kMove);
        for (const POINT point : {a, b}) window.Send(WM_MOUSEMOVE, point);
        arming.Before(Step::kClick);
        window.Click(b);
        const CZarnUIBase* const shown = round == 0 ? test::FindDescendant(window.Root(), L"c") : nullptr;
        if (shown && shown->IsVisible()) c = CenterOf(*shown);
        arming.Before(Step::kRightClick);
        window.RightClick(a);
        window.Send(WM_LBUTTONDBLCLK, c);
        window.Send(WM_MOUSEMOVE, {150, 95});
        window.Send(WM_MOUSEMOVE, c);
        window.Send(WM_MOUSELEAVE, {210, 50});
        window.Click(c);
      }
      if (deletion != test::Deletion::kContainer) window.Click(CenterOf(window.Add("fresh", nullptr, 20)));
      window.ExpectNoneHadLeft();
      if (deletion != test::Deletion::kContainer) {
        const Lines heard = window.Heard();
        EXPECT_NE(std::ranges::find(heard, "up fresh"), heard.end());
      }
    }
  }
}

TEST(TreeNode, SortsStablyAndSearchesDepthFirst) {
  CZarnUIBase a, b, c;
  CTreeNode root;
  root.comparer = [](const CTreeNode& first, const CTreeNode& second) { return first.data < second.data; };
  root.AddChild(&a, 2);
  root.AddChild(&b, 1);
  root.AddChild(&c, 1);
  root.children.front().AddChild(&a, 7);
  EXPECT_EQ(root.FindChild(&a, true)->parentItem, &b);
  EXPECT_EQ(root.FindChild(&a, false), &root.children.back());
  EXPECT_EQ(CZarnTreeCtrl::GetSubtreeHeight(root), 3 * 250);
  root.children.front().expanded = true;
  EXPECT_EQ(CZarnTreeCtrl::GetSubtreeHeight(root), 4 * 250);
}

constexpr char kTreeEx[] = R"xml(
  <zarntreectrlex name="it" width="200" height="100" bkcolor="white" vscrollbarid="7" vspace="5" indent="12" borderleft="9">
    <ItemStyle/>
    <SelectedItemStyle name="selection" bkcolor="green" visible="false"/>
    <ForedItemStyle name="hover"/>
    <ItemTemplates>
      <ItemTemplate name="node" selectpos="replaced"/>
      <ItemTemplate name="node" left="30" width="180" height="20" transparentbk="true" clickexpand="icon,label"
                    activatepoints="label" selectpos="label" hotpos="icon">
        <zarnstatic name="icon" top="5" width="10" height="10" bkcolor="blue"/>
        <zarnstatic name="label" left="14" width="60" height="20" text="node" transparentbk="true">
          <text state="all" font="font"/>
        </zarnstatic>
      </ItemTemplate>
      <ItemTemplate name="whole" height="20" bkcolor="red"/>
      <ItemTemplate name="broken" height="20" bkcolor="red" selectpos="missing"/>
    </ItemTemplates>
  </zarntreectrlex>)xml";

// Does what the extended tree leaves to a derived class.
class TreeEx : public test::ListWindow {
  struct Derived : CZarnTreeCtrlEx {
    using CZarnTreeCtrlEx::hotNode_, CZarnTreeCtrlEx::itemTemplates_, CZarnTreeCtrlEx::root_,
        CZarnTreeCtrlEx::selectedNode_;
  };

 public:
  enum Template { kNode = 1, kWhole, kBroken };

  TreeEx() : ListWindow{kTreeEx, {220, 100}} {}

  CTreeExNode& Add(CTreeExNode& parent, Template model = kNode) {
    CTreeExNode& node = parent.children.emplace_back();
    node.item = tree.Adopt((tree.*&Derived::itemTemplates_).at(model)->Clone());
    node.expanded = true;
    tree.RelayoutItems();
    return node;
  }
  void Select(CTreeExNode& node) {
    tree.*& Derived::selectedNode_ = &node;
    tree.RelayoutItems();
  }

  CZarnTreeCtrlEx& tree = Find<CZarnTreeCtrlEx>(L"it");
  CTreeExNode& root = tree.*&Derived::root_;
  CTreeExNode*& hot = tree.*&Derived::hotNode_;
};

TEST(TreeEx, KeepsTheLastTemplateOfANameAndReadsNoMargins) {
  TreeEx window;
  const CItemTemplate* const roles = window.tree.FindTemplate(L"node");
  ASSERT_TRUE(roles);
  EXPECT_EQ(roles->clickExpand, (std::vector<std::wstring>{L"icon", L"label"}));
  EXPECT_TRUE(roles->doubleClickExpand.empty());
  EXPECT_EQ(roles->activatePoints, std::vector<std::wstring>{L"label"});
  EXPECT_EQ(roles->selectPosition + L' ' + roles->hotPosition, L"label icon");
  EXPECT_FALSE(window.tree.FindTemplate(L"Node"));
  EXPECT_EQ(window.Saved({L"borderleft", L"vspace", L"indent"}), L"0 5 -");
  EXPECT_FALSE(window.Bar().IsVisible());
  EXPECT_EQ(window.Add(window.root).item->GetDesignRect(), (RECT{0, 0, 180, 20}));
}

TEST(TreeEx, IndentsTheContentAndMarksTheSelectedPart) {
  TreeEx window;
  CTreeExNode& child = window.Add(window.Add(window.root));
  CTreeExNode& leaf = window.Add(child);
  CTreeExNode& whole = window.Add(window.root, TreeEx::kWhole);
  CTreeExNode& broken = window.Add(window.root, TreeEx::kBroken);
  const CZarnUIBase& selection = window.Find(L"selection");
  EXPECT_EQ(window.Range(), 20);
  EXPECT_EQ(leaf.item->GetRect(), (RECT{0, 50, 190, 70}));

  window.Select(whole);
  window.Select(broken);
  EXPECT_EQ(selection.GetRect(), whole.item->GetRect());
  window.Select(leaf);
  window.Scroll(SB_LINEDOWN);
  EXPECT_EQ(selection.GetRect(), (RECT{38, 40, 98, 60}));
  const test::Picture picture = window.Look();
  picture.Keep("tree_ex");
  EXPECT_EQ(picture.At(95, 50), test::kGreen);

  window.Scroll(SB_BOTTOM);
  EXPECT_EQ(broken.item->GetRect().bottom, 100);
  child.expanded = false;
  window.tree.RelayoutItems();
  EXPECT_FALSE(leaf.item->IsVisible() || selection.IsVisible() || window.Bar().IsVisible());
  EXPECT_EQ(child.item->GetRect().top, 25);
}

TEST(TreeEx, LeavesTheHotNodeOverItsBackground) {
  TreeEx window;
  window.hot = &window.Add(window.root);
  window.Listen(window.tree.ItemLeave, "leave");
  window.tree.OnMouseLeave(0, {});
  EXPECT_FALSE(window.Find(L"hover").IsVisible());
  window.Take(kMsgMouseMove);
  for (const int x : {50, 51}) window.Send(WM_MOUSEMOVE, {x, 80});
  EXPECT_EQ(window.Heard(), Lines(2, "leave null")) << "only a move forgets the node";
  EXPECT_EQ(window.Take(kMsgMouseMove).size(), 2u);
}

// A handler of ItemLeave deletes the node's item, every row, or the tree. The handlers after it get the node as it was.
TEST(TreeEx, KeepsTheNodeOfALeaveForEveryHandler) {
  for (const UINT message : {WM_MOUSEMOVE, WM_MOUSELEAVE}) {
    for (const test::Deletion deletion : test::kDeletions) {
      SCOPED_TRACE(testing::Message{} << message << ' ' << deletion);
      TreeEx window;
      CTreeExNode& node = window.Add(window.root);
      const CZarnUIBase* const item = node.item;
      window.Add(node);
      window.DeleteOnFirst(window.tree.ItemLeave, deletion, window.tree,
                           [](CTreeExNode* left, CZarnUIBase*, UINT, POINT) { return std::vector{left->item}; });
      int sound = 0;
      window.Once(window.tree.ItemLeave, [&](CTreeExNode* left, CZarnUIBase*, UINT, POINT) {
        sound += left->item == item && left->expanded;
        return true;
      });
      window.Send(WM_MOUSEMOVE, {100, 80});
      window.hot = &node;
      window.Send(message, {100, 81});
      EXPECT_EQ(sound, 1);
      window.Send(WM_MOUSEMOVE, {100, 82});
    }
  }
}

TEST(TreeEx, ForgetsANodeWhoseItemLeavesByAnyRoad) {
  for (const test::Road road : test::kRoads) {
    SCOPED_TRACE(road);
    TreeEx window;
    window.Listen(window.tree.ItemLeave, "leave");
    CTreeExNode& gone = window.Add(window.root);
    const CZarnUIBase& child = *window.Add(gone).item;
    window.Select(gone);
    window.hot = &gone;
    const auto kept = test::TakeAway(road, {gone.item});

    const CZarnUIBase& fresh = *window.Add(window.root, TreeEx::kWhole).item;
    window.Resize({220, 95});
    const bool all = road == test::Road::kDeleteAll;
    EXPECT_EQ(fresh.GetRect().top, all ? 0 : 25);
    if (!all) {
      EXPECT_EQ(child.GetRect().top, 0);
    }
    EXPECT_EQ(window.Look().At(100, fresh.GetRect().top + 10), test::kRed);
    window.Send(WM_MOUSEMOVE, {100, 80});
    EXPECT_EQ(window.Heard(), Lines{}) << "the hot node has gone with its item";
  }
}

}  // namespace
