// The skin that the module carries, on a real dialog and under the real pointer.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "interface/resource_ids.h"
#include "platform/win/module.h"
#include "tests/support/files.h"
#include "tests/support/input.h"
#include "tests/support/process.h"
#include "tests/support/wait.h"
#include "tests/ui/support/skinned_window.h"
#include "ui/controls/button.h"
#include "ui/draw/drawing.h"
#include "ui/host_messages.h"
#include "ui/skin/image_ui.h"

namespace {

using namespace ZarnUI;
using test::Message;
using test::Picture;
using test::WaitUntil;

constexpr int kTemplate = 1030;
constexpr int kBrush = 10004;
constexpr int kFinish = 10010;
// The window is placed here on the screen, and kAway lies well outside its 246 by 31 pixels.
constexpr POINT kCorner{100, 100};
constexpr POINT kAway{600, 400};

class Toolbar {
 public:
  Toolbar() {
    // A dialog template must be aligned to a DWORD and is followed by three variable fields. One
    // zero word each means no menu, the standard dialog class and an empty title.
    struct alignas(DWORD) {
      DLGTEMPLATE header{WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, 0, 0, 0, 10, 10};
      WORD menuClassAndTitle[3]{};
    } dialog;
    window.Reset(CreateDialogIndirectParamW(nullptr, &dialog.header, nullptr, Procedure, 0));
    // Set only after creation, so the messages sent while the dialog is being created find no
    // object and are not recorded.
    SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(this));
    skin.LoadSkin(win::ThisModule(), L"SKIN", IDR_SKIN);
    skin.AttachWindow(window, kTemplate);
    // The template's size is in dialog units, which depend on the font; this call sets it in
    // pixels, so that coordinates in the tests are exact.
    MoveWindow(window, kCorner.x, kCorner.y, 246, 31, TRUE);
    test::PumpMessages();
  }

  CZarnButton& Button(int id) const {
    // The id must belong to a child of the root. A cast to a reference throws when the child is
    // some other kind of control.
    return dynamic_cast<CZarnButton&>(*skin.GetRootByHwnd(window)->FindChildById(id));
  }

  // The popup has no border, so client coordinates become screen coordinates by adding the
  // window's corner.
  POINT Aim(int id) const {
    const POINT center = test::CenterOf(Button(id));
    return {kCorner.x + center.x, kCorner.y + center.y};
  }

  Picture Look(const RECT& area = {0, 0, 246, 31}) const {
    UpdateWindow(window);
    return Picture::Of(win::WindowDC{window}, area);
  }

  // Messages that match are removed, so a later wait for the same message needs a new one. Tests
  // also call this before taking a picture, as the control has reached its new state by then.
  [[nodiscard]] bool Hears(UINT id, WPARAM wParam) {
    const auto matches = [=](const Message& message) { return message.id == id && message.wParam == wParam; };
    return WaitUntil([&] { return std::erase_if(heard, matches) > 0; });
  }

  // The order matters: members are destroyed in reverse, so the window goes first, while the skin
  // attached to it and the list that its last messages are written to still exist.
  std::vector<Message> heard;
  CSkinManager skin;
  win::Window window;

 private:
  static INT_PTR CALLBACK Procedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
    if (auto* const self = reinterpret_cast<Toolbar*>(GetWindowLongPtrW(window, DWLP_USER)))
      self->heard.push_back({id, wParam, lParam});
    return FALSE;
  }
};

class ShippedSkin : public testing::Test {
  // Without this a pointer left over the toolbar by an earlier test would make a button hot from
  // the start.
  void SetUp() override { test::MovePointer(kAway); }
};

TEST_F(ShippedSkin, HoldsTheToolbarsControlsAndResources) {
  const Toolbar bar;
  std::vector<int> ids;
  std::vector<int> shownAt;
  for (const CZarnUIBase* child : bar.skin.GetRootByHwnd(bar.window)->Children()) {
    ids.push_back(child->GetID());
    if (child->GetID() && child->IsVisible()) shownAt.push_back(child->GetRect().left);
  }
  // The zeros are children without an id. They count for the order here but are left out of the
  // visible positions below.
  EXPECT_EQ(ids, (std::vector{0, 10001, 10002, 10003, 10004, 10005, 0, 10006, 10007, 10008, 0, 10009, 10010}));
  EXPECT_EQ(shownAt, (std::vector{15, 65, 94, 122, 157, 184}));
  EXPECT_EQ(bar.Button(kFinish).GetText(), L"完成");

  const CUIBitmap* const sheet = bar.skin.FindImage(L"img.cliptoolbar");
  ASSERT_TRUE(sheet);
  EXPECT_EQ(std::pair(sheet->GetWidth(), sheet->GetHeight()), std::pair(326, 60));
  LOGFONTW font{};
  GetObjectW(bar.skin.FindFont(L"yahei.12"), sizeof font, &font);
  EXPECT_STREQ(font.lfFaceName, L"微软雅黑");
  EXPECT_EQ(font.lfHeight, 18);
  // The system's cursors are shared, so loading one again returns the same handle, and comparing
  // handles is enough.
  EXPECT_EQ(bar.skin.GetCursor(L"hand"), LoadCursorW(nullptr, IDC_HAND));
}

TEST_F(ShippedSkin, TakesItsHandFromTheSystemWhateverLiesAtTheRootOfTheDrive) {
  const test::PlantedFile planted{LR"(skin\hand.cur)",
                                  test::ReadBytes(test::SourcePath("server/images/capture_arrow.cur"))};
  // Makes sure that the planted file can be loaded by such a path from the root of the current
  // drive. Otherwise the check below would pass even if the skin did look there.
  ASSERT_TRUE(LoadCursorFromFileW(LR"(\skin\hand.cur)"));
  const Toolbar bar;
  EXPECT_EQ(bar.skin.GetCursor(L"hand"), LoadCursorW(nullptr, IDC_HAND));
}

TEST_F(ShippedSkin, ShowsEachStateOfTheBrushUnderThePointer) {
  Toolbar bar;
  const Picture normal = bar.Look();
  normal.Keep("toolbar-normal");
  const Picture caption = bar.Look({209, 5, 244, 26});
  // Dark pixels in the area of the last button show that its caption was really drawn; a low green
  // value serves as the measure of dark.
  EXPECT_GT(std::ranges::count_if(caption.pixels, [](COLORREF pixel) { return GetGValue(pixel) < 128; }), 50);

  test::MovePointer(bar.Aim(kBrush));
  ASSERT_TRUE(bar.Hears(kMsgMouseMove, kBrush));
  const Picture hot = bar.Look();
  hot.Keep("toolbar-hot");
  EXPECT_NE(hot, normal);

  test::Press();
  ASSERT_TRUE(bar.Hears(kMsgLButtonDown, kBrush));
  bar.Look().Keep("toolbar-down");
  EXPECT_TRUE(bar.Button(kBrush).HasState(kStateDown));
  // Pressed and hot look alike in this skin, so the state is checked separately above.
  EXPECT_EQ(bar.Look(), hot);

  test::Lift();
  ASSERT_TRUE(bar.Hears(kMsgLButtonUp, kBrush));
  ASSERT_TRUE(bar.Hears(WM_COMMAND, kBrush));
  test::MovePointer(kAway);
  ASSERT_TRUE(bar.Hears(kMsgMouseLeave, kBrush));
  bar.Look().Keep("toolbar-checked");
  // With the pointer away only the check mark state remains, and it too is drawn like the hot one.
  // Taking it back must restore the first picture exactly.
  EXPECT_EQ(bar.Button(kBrush).GetState(), kStateNormal | kStateChecked);
  EXPECT_EQ(bar.Look(), hot);

  bar.Button(kBrush).SetCheck(false);
  EXPECT_EQ(bar.Look(), normal);
}

TEST_F(ShippedSkin, TellsTheHostOfRightAndDoubleClicks) {
  Toolbar bar;
  EXPECT_GT(std::ranges::count(bar.heard, kMsgSkinPainted, &Message::id), 0);
  for (const auto button : {test::Button::Left, test::Button::Right})
    for (int click = 0; click < 2; ++click) test::Click(bar.Aim(kFinish), button);
  // Relies on the ids of the left and right button messages following one another without a gap.
  for (UINT message = kMsgLButtonDown; message <= kMsgRButtonDblClk; ++message)
    EXPECT_TRUE(bar.Hears(message, kFinish)) << message;
}

TEST_F(ShippedSkin, ShowsATooltipUnderARestingPointer) {
  Toolbar bar;
  const HWND tip = FindWindowW(TOOLTIPS_CLASSW, nullptr);
  // The search finds any tooltip window on the desktop, so the owner has to show that this one
  // belongs to the toolbar.
  ASSERT_EQ(GetWindow(tip, GW_OWNER), bar.window.Get());
  EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 6);

  test::MovePointer(bar.Aim(kFinish));
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(tip); }));
  wchar_t text[80]{};
  TOOLINFOW tool{};
  // The size without the last field is accepted by older versions of the common controls too,
  // which reject the full structure. The text is copied into the buffer given here.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.lpszText = text;
  SendMessageW(tip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  EXPECT_STREQ(text, L"完成截图");
  UpdateWindow(tip);
  Picture::Of(win::WindowDC{tip, win::WindowDC::Area::Whole}, AtOrigin(WindowRectOf(tip))).Keep("toolbar-tooltip");
}

TEST_F(ShippedSkin, LeavesNothingBehindAfterManyWindows) {
  const auto show = [] {
    const Toolbar bar;
    SendMessageW(bar.window, WM_MOUSEMOVE, 0, MAKELPARAM(20, 12));
    UpdateWindow(bar.window);
  };
  // Objects that are created once and then kept would otherwise look like a leak, so they are made
  // before the first count. After that, even one object lost per window would add 200.
  for (int warmUp = 0; warmUp < 5; ++warmUp) show();
  const int objects = test::CountGdiObjects();
  for (int round = 0; round < 200; ++round) show();
  EXPECT_EQ(test::CountGdiObjects(), objects);
  EXPECT_FALSE(FindWindowW(TOOLTIPS_CLASSW, nullptr));
}

}  // namespace
