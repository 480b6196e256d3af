// Every control in one window with a skinned frame, from gallery.xml.
#include <algorithm>
#include <random>
#include <set>

#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/ui/support/real_pointer.h"
#include "ui/controls/frame.h"
#include "ui/controls/lists/list_ctrl.h"
#include "ui/controls/lists/list_view.h"
#include "ui/controls/lists/tree_ctrl.h"
#include "ui/controls/lists/tree_ctrl_ex.h"
#include "ui/draw/drawing.h"
#include "ui/host_messages.h"

namespace {

using namespace ZarnUI;
using test::CenterOf;
using test::Picture;

constexpr SIZE kSize{760, 500};
constexpr int kEditId = 200;
constexpr COLORREF kBorder = RGB(50, 75, 115);
constexpr COLORREF kChosen = RGB(175, 208, 250);

std::string GalleryXml() { return test::ReadBytes(test::SourcePath("tests/ui/gallery.xml")); }

std::string PackageOf(const std::string& xml) {
  const auto outline = [](int x, int y) { return x % 7 && y % 7 ? test::kMagenta : RGB(150, 160, 175); };
  return test::Package(
      {{test::kDocumentEntry, xml}, {"border", test::Png(8, 8, kBorder)}, {"outline", test::Png(8, 8, outline)}});
}

// The control and its descendants, as far as they are visible.
void Collect(CZarnUIBase& control, std::vector<CZarnUIBase*>& found) {
  if (!control.IsVisible()) return;
  found.push_back(&control);
  for (CZarnUIBase* child : control.Children()) Collect(*child, found);
}

// The extended tree leaves its nodes to a derived class.
struct NodeMaker : CZarnTreeCtrlEx {
  static void Fill(CZarnTreeCtrlEx& tree) {
    const auto add = [&](CTreeExNode& parent, const std::wstring& text) -> CTreeExNode& {
      CTreeExNode& node = parent.children.emplace_back();
      node.item = tree.Adopt((tree.*&NodeMaker::itemTemplates_).at(0)->Clone());
      node.item->FindChildByName(L"caption")->SetText(text);
      node.expanded = true;
      return node;
    };
    for (const wchar_t* name : {L"North", L"East", L"South"}) {
      CTreeExNode& branch = add(tree.*&NodeMaker::root_, name);
      CTreeExNode& twig = add(branch, L"Town");
      add(twig, L"Street");
      if (!(tree.*&NodeMaker::selectedNode_)) tree.*& NodeMaker::selectedNode_ = &twig;
    }
  }
};

class Gallery : public test::SkinnedWindow {
 public:
  explicit Gallery(const std::string& xml = GalleryXml())
      : SkinnedWindow{PackageOf(xml), 1, {.size = kSize, .style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN}} {
    SetWindowTextW(Hwnd(), L"Gallery");
    CreateWindowExW(0, L"EDIT", L"A real child window", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 0, 0, Hwnd(),
                    reinterpret_cast<HMENU>(kEditId), nullptr, nullptr);
    auto& tree = Find<CZarnTreeCtrl>(L"tree");
    for (int i = 1; i <= 5; ++i) {
      CZarnUIBase* const branch = Item(L"branch", L"Branch ", i);
      tree.InsertItem(nullptr, branch, 0);
      for (int leaf = 1; leaf <= 3; ++leaf) tree.InsertItem(branch, Item(L"leaf", L"Leaf ", leaf), 0);
    }
    for (int i = 1; i <= 20; ++i) {
      Find(L"container").AddChild(Item(L"tool", L"Tool ", i));
      Find<CZarnListCtrl>(L"icons").InsertItem(L"icon", Item(L"icon", L"Icon ", i));
      const CListViewRow& row = *Find<CZarnListView>(L"report").AppendRow(L"file");
      row.cells.at(0)->SetText(L"Report " + std::to_wstring(i) + L".txt");
      row.cells.at(1)->SetText(std::to_wstring(i * 37) + L" KB");
    }
    NodeMaker::Fill(Find<CZarnTreeCtrlEx>(L"treeex"));
    SendMessageW(Hwnd(), WM_SIZE, 0, 0);
  }

  CZarnUIBase& Part(std::wstring_view owner, std::wstring_view name) const {
    return *test::FindDescendant(Find(owner), name);
  }

  std::vector<CZarnUIBase*> VisibleControls() const {
    std::vector<CZarnUIBase*> controls;
    Collect(Root(), controls);
    return controls;
  }

  // What the window would show if it had left nothing to earlier paints.
  Picture LookAfresh() const {
    RedrawWindow(Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    return Look();
  }

 private:
  CZarnUIBase* Item(std::wstring_view model, const wchar_t* text, int number) const {
    auto item = Part(L"models", model).Clone();
    item->SetText(text + std::to_wstring(number));
    return item.release();
  }
};

// Sends a window messages in no sensible order: releases without presses, ticks of stopped timers, sizes of nothing.
// The same seed gives the same run, because no real tick or pointer message is dispatched.
class Monkey {
 public:
  Monkey(Gallery& window, unsigned seed) : window_{window}, random_{seed} {
    // The system's own answers to these would wait for a real user, or end the run.
    window.onMessage = [](const test::Message& message) {
      static const std::set<UINT> kKept{WM_CLOSE, WM_CONTEXTMENU, WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK,
                                        WM_NCRBUTTONDOWN};
      return kKept.contains(message.id) ? std::optional<LRESULT>{0} : std::nullopt;
    };
  }

  void Run(int messages) {
    for (int i = 0; i < messages; ++i) {
      const int dice = Below(100);
      if (dice < 62)
        UseMouse();
      else if (dice < 68)
        UseKey();
      else if (dice < 84)
        Tick();
      else if (dice < 92)
        UseFrame();
      else if (dice < 94)
        Resize();
      else
        UpdateWindow(window_.Hwnd());
    }
    for (const WORD key : {VK_LCONTROL, VK_LSHIFT}) test::LiftKey(key);
  }

 private:
  // Not a distribution, whose results differ between libraries.
  int Below(size_t limit) { return limit ? static_cast<int>(random_() % limit) : 0; }
  template <class Value>
  Value OneOf(std::initializer_list<Value> values) {
    return values.begin()[Below(values.size())];
  }
  POINT Within(const RECT& rect) {
    return {rect.left + Below(std::max<int>(RectWidth(rect), 0)), rect.top + Below(std::max<int>(RectHeight(rect), 0))};
  }
  void Send(UINT message, WPARAM wParam) const { SendMessageW(window_.Hwnd(), message, wParam, 0); }

  void UseMouse() {
    // Aiming at a control finds the small parts; staying put makes clicks of presses and releases.
    const std::vector<CZarnUIBase*> controls = window_.VisibleControls();
    const int aim = Below(20);
    if (aim < 6)
      pointer_ = Within(controls[Below(controls.size())]->GetRect());
    else if (aim < 10)
      pointer_ = Within(RectAt({pointer_.x - 20, pointer_.y - 20}, 40, 40));
    else if (aim < 11)
      pointer_ = Within({-5000, -5000, 5000, 5000});
    const auto message = OneOf<UINT>({WM_MOUSEMOVE, WM_MOUSEMOVE, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONDOWN,
                                      WM_LBUTTONUP, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP,
                                      WM_RBUTTONDBLCLK, WM_MOUSEWHEEL, WM_MOUSELEAVE});
    window_.Send(message, pointer_, message == WM_MOUSEWHEEL ? MAKEWPARAM(0, OneOf({WHEEL_DELTA, -WHEEL_DELTA})) : 0);
  }

  void UseKey() {
    // The lists ask the system, not the message, for these two.
    if (Below(4) == 0) OneOf({test::PressKey, test::LiftKey})(OneOf<WORD>({VK_LCONTROL, VK_LSHIFT}));
    Send(WM_KEYDOWN, OneOf<WPARAM>({VK_UP, VK_DOWN, VK_DOWN, VK_SHIFT, VK_CONTROL, VK_HOME, 'A'}));
  }

  void Tick() {
    const auto timer = OneOf<UINT>({1, 2, 3, 4, 5, CThumbControl::kHoldTimer, CThumbControl::kRepeatTimer});
    for (int ticks = 1 + Below(20); ticks > 0; --ticks) Send(WM_TIMER, timer);
  }

  void UseFrame() {
    const std::vector<CZarnUIBase*> controls = window_.Root().GetFrame()->Children();
    const RECT window = WindowRectOf(window_.Hwnd());
    const POINT inFrame = Within(Below(3) ? controls[Below(controls.size())]->GetRect() : AtOrigin(window));
    const POINT point{window.left + inFrame.x, window.top + inFrame.y};
    const LRESULT hit = window_.Send(WM_NCHITTEST, point);
    const auto message = OneOf<UINT>({WM_NCMOUSEMOVE, WM_NCMOUSEMOVE, WM_NCMOUSELEAVE, WM_NCLBUTTONDOWN, WM_NCLBUTTONUP,
                                      WM_NCLBUTTONDBLCLK, WM_NCRBUTTONDOWN, WM_NCRBUTTONUP, WM_NCACTIVATE});
    if (message == WM_NCLBUTTONDOWN) {
      // The system menu would wait for a real user, and a caption button waits for its release.
      if (hit == HTSYSMENU) return;
      PostMessageW(window_.Hwnd(), WM_LBUTTONUP, 0, 0);
    }
    window_.Send(message, point, message == WM_NCACTIVATE ? Below(2) : hit);
  }

  void Resize() {
    switch (Below(6)) {
      case 0: return window_.Resize({Below(80), Below(80)});
      case 1: return window_.Resize({Below(1000), Below(700)});
      case 2: return Send(WM_SYSCOMMAND, OneOf<WPARAM>({SC_MAXIMIZE, SC_MINIMIZE}));
      default: Send(WM_SYSCOMMAND, SC_RESTORE); return window_.Resize(kSize);
    }
  }

  Gallery& window_;
  std::mt19937 random_;
  POINT pointer_{};
};

TEST(Gallery, ShowsEveryKindOfControlInsideItsFrame) {
  test::MovePointer({});
  const Gallery window;
  const Picture picture = window.Look();
  picture.Keep("gallery");
  EXPECT_EQ(ClientRectOf(window.Hwnd()), (RECT{0, 0, 752, 468}));
  EXPECT_EQ(picture.At(1, kSize.cy / 2), kBorder);

  std::set<ControlKind> kinds;
  for (const CZarnUIBase* control : window.VisibleControls()) kinds.insert(control->GetType());
  using enum ControlKind;
  EXPECT_EQ(kinds, (std::set{Plain, Window, Button, Progress, Static, Panel, GroupBox, WinCtrl, Tree, Scrollbar, Header,
                             ListView, SelectedItemStyle, Slider}));
  for (const wchar_t* name :
       {L"toolbar", L"buttons", L"progress", L"slider", L"edit", L"tree", L"treeex", L"icons", L"report"}) {
    window.Find(name).SetVisible(false);
    EXPECT_NE(window.LookAfresh(), picture) << name << " draws nothing";
    window.Find(name).SetVisible(true);
  }

  SendMessageW(window.Hwnd(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  window.Look().Keep("gallery-maximised");
  SendMessageW(window.Hwnd(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_EQ(window.Look(), picture);
}

TEST(Gallery, RepaintsAllThatAUserChanges) {
  Gallery window;
  const test::RealPointer pointer{window};
  Picture before = window.Look();
  // On a slow machine, the click on the toolbar's button lasts long enough to count as holding it.
  constexpr UINT kSlideTimers[] = {2, 4};
  const auto running = [&](UINT timer) { return window.Skin().HasTimer(window.Hwnd(), timer); };
  const auto drag = [&](const char* what, POINT from, POINT by) {
    pointer.PressAt(from);
    if (by.x || by.y) pointer.MoveTo({from.x + by.x, from.y + by.y});
    pointer.Release();
    ASSERT_TRUE(test::WaitUntil([&] { return std::ranges::none_of(kSlideTimers, running); }));
    pointer.MoveTo({376, 100});
    const Picture after = window.Look();
    EXPECT_NE(after, before) << what;
    EXPECT_EQ(after, window.LookAfresh()) << what;
    before = after;
  };
  const auto thumbOf = [&](const wchar_t* name) { return CenterOf(window.Part(name, L"thumb")); };

  drag("toolbar", CenterOf(window.Find(L"rightbutton")), {});
  drag("radio button", CenterOf(window.Find(L"second")), {});
  drag("slider", thumbOf(L"slider"), {120, 0});
  drag("expanding", CenterOf(window.Part(L"tree", L"branch")), {});
  drag("tree's bar", thumbOf(L"tree"), {0, 5});
  drag("extended tree's bar", thumbOf(L"treeex"), {0, 8});
  drag("icon", CenterOf(window.Part(L"icons", L"icon")), {});
  drag("icons' bar", thumbOf(L"icons"), {0, 8});
  drag("row", CenterOf(*window.Find<CZarnListView>(L"report").GetRow(6)->cells[0]), {});
  drag("column", CenterOf(window.Part(L"header", L"split")), {-60, 0});
  drag("report's bar", thumbOf(L"report"), {0, 30});
  before.Keep("gallery-used");
  EXPECT_GT(before.Count(kChosen), 0);
}

TEST(Gallery, SurvivesRandomMessagesAndLeavesNoGdiObject) {
  test::MovePointer({});
  const auto run = [](unsigned seed, int messages) {
    Gallery window;
    Monkey{window, seed}.Run(messages);
    EXPECT_GT(window.Take(WM_COMMAND).size() + window.Take(kMsgLButtonUp).size(), messages / 100u) << "seed " << seed;
  };
  // The system keeps some objects for good, from their first use.
  run(1, 1000);
  const int objects = test::CountGdiObjects();
  for (const unsigned seed : {2, 3}) run(seed, 3000);
  EXPECT_EQ(test::CountGdiObjects(), objects);
}

TEST(Gallery, SurvivesRandomMessagesWithoutSizesOrScrollBarParts) {
  test::MovePointer({});
  const std::pair<std::string, std::string> damages[] = {{" width=", " no-width="},        {" height=", " no-height="},
                                                         {R"(name="track")", ""},          {R"(name="thumb")", ""},
                                                         {"vscrollbarid", "hscrollbarid"}, {"ItemStyle", "Nothing"}};
  for (unsigned seed = 0; const auto& [from, to] : damages) {
    std::string xml = GalleryXml();
    for (size_t at = 0; (at = xml.find(from, at)) != xml.npos; at += to.size()) xml.replace(at, from.size(), to);
    Gallery window{xml};
    Monkey{window, ++seed}.Run(400);
  }
}

}  // namespace
