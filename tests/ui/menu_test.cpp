#include "ui/menu/menu.h"

#include <gtest/gtest.h>

#include "tests/support/input.h"
#include "tests/support/process.h"
#include "tests/support/wait.h"
#include "tests/ui/support/skinned_window.h"
#include "tests/ui/support/user_thread.h"
#include "ui/draw/drawing.h"
#include "ui/menu/menu_window.h"
#include "ui/window/subclass_map.h"

namespace test {
namespace {

using namespace ZarnUI;

constexpr COLORREF kBorder = RGB(40, 90, 160);
constexpr COLORREF kLeftBar = RGB(120, 160, 210);
constexpr COLORREF kEndBar = RGB(70, 120, 190);
constexpr COLORREF kNormal = RGB(240, 244, 250);
constexpr COLORREF kHot = RGB(255, 225, 150);
constexpr COLORREF kDisabled = RGB(215, 215, 215);
constexpr COLORREF kSeparator = RGB(150, 150, 170);

constexpr char kMenuSkin[] = R"xml(
  <zarnmenu id='7' name='main' alpha='20' shaped='true'>
    <image name='separator' picfile='separator' rectpos='0,0,8,3'/>
    <image name='check' picfile='green' rectpos='0,0,8,8'/>
    <image name='radio' picfile='red' rectpos='0,0,8,8'/>
    <image name='popup' picfile='blue' rectpos='0,0,6,8'/>
    <frame leftwidth='3' topheight='4' rightwidth='5' bottomheight='6'>
      <image name='left' picfile='border'/><image name='top' picfile='border'/>
      <image name='right' picfile='border'/><image name='bottom' picfile='border'/>
    </frame>
    <sidebar align='right' width='99'/>
    <sidebar width='24'><image picfile='leftbar'/></sidebar>
    <sidebar align='left' width='99'/>
    <sidebar align='top' height='20'><image picfile='endbar'/><text font='font' textcolor='white' left='30'/></sidebar>
    <sidebar align='bottom' height='10'><image picfile='endbar'/></sidebar>
    <menuitem height='24' maxwidth='160' iconwidth='22'>
      <image name='normal' picfile='normal'/><image name='hot' picfile='hot'/><image name='disable' picfile='disabled'/>
      <caption height='18'>
        <text name='normal' font='font' textcolor='black' glowsize='9'/>
        <text name='hot' font='font' textcolor='black'/>
        <text name='disable' font='font' textcolor='RGB(130,130,130)'/>
      </caption>
      <description height='12'/>
    </menuitem>
  </zarnmenu>)xml";

enum Position { kOpen, kChecked, kRadio, kLine, kGreyed, kMore, kLong, kItemCount };
constexpr UINT kFirstCommand = 100;

Entries Images() {
  Entries images;
  for (const auto& [name, colour] : {std::pair{"border", kBorder},
                                     {"leftbar", kLeftBar},
                                     {"endbar", kEndBar},
                                     {"normal", kNormal},
                                     {"hot", kHot},
                                     {"disabled", kDisabled},
                                     {"separator", kSeparator},
                                     {"green", kGreen},
                                     {"red", kRed},
                                     {"blue", kBlue}})
    images.emplace_back(name, Png(8, 8, colour));
  return images;
}

// A window with a popup menu that has one item of each sort, and all that it takes to skin that.
class MenuHost : public SkinnedWindow {
 public:
  explicit MenuHost(const std::string& menuSkin = kMenuSkin)
      : SkinnedWindow{SkinPackage(WindowTemplate({200, 100}, "") + menuSkin, Images()), 1},
        painter{Skin(), Skin().GetMenuSkins().empty() ? nullptr : Skin().GetMenuSkins().front().get(), menu} {
    const HMENU submenu = CreatePopupMenu();
    AppendMenuW(submenu, MF_STRING, 1, L"Plain");
    Add(L"&Open");
    Add(L"Checked", 0, MFS_CHECKED);
    Add(L"Radio", 0, MFS_CHECKED);
    Add(nullptr, MFT_SEPARATOR);
    Add(L"Greyed", 0, MFS_DISABLED);
    Add(L"More", 0, 0, submenu);
    Add(L"An item that is wider than the skin allows");
    SetMenuItemBitmaps(menu, kRadio, MF_BYPOSITION, nullptr, bullet_);

    MENUINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIM_MENUDATA;
    info.dwMenuData = reinterpret_cast<ULONG_PTR>(&painter);
    SetMenuInfo(menu, &info);
    Skin().SetMenuPainter(&painter);
    g_menuHook = SetWindowsHookExW(WH_CALLWNDPROC, CSkinManager::MenuWindowHook, nullptr, GetCurrentThreadId());
  }
  ~MenuHost() { UnhookWindowsHookEx(std::exchange(g_menuHook, nullptr)); }

  // Opens the menu, and lets the user at its window. The result is the command chosen.
  int Track(const std::function<void(UserThread&, HWND)>& script) {
    int chosen = 0;
    onMessage = [&](const Message& message) -> std::optional<LRESULT> {
      if (message.id == WM_APP) chosen = TrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, 0, Hwnd(), nullptr);
      return {};
    };
    MovePointer({0, 0});
    PumpMessages();
    PostMessageW(Hwnd(), WM_APP, 0, 0);
    UserThread::Run([&](UserThread& user) { script(user, user.AwaitMenu()); });
    onMessage = nullptr;
    return chosen;
  }

  SIZE Measure(Position position) const {
    MEASUREITEMSTRUCT item{ODT_MENU, 0, kFirstCommand + position, 1, 1, 0};
    SendMessageW(Hwnd(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&item));
    return {static_cast<LONG>(item.itemWidth), static_cast<LONG>(item.itemHeight)};
  }

  const win::Unique<HMENU, DestroyMenu> menu{CreatePopupMenu()};
  CZarnMenu painter;

 private:
  void Add(const wchar_t* text, UINT type = 0, UINT state = 0, HMENU submenu = nullptr) const {
    const UINT position = GetMenuItemCount(menu);
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | (text ? MIIM_STRING : 0);
    item.fType = type | MFT_OWNERDRAW;
    item.fState = state;
    item.wID = kFirstCommand + position;
    item.hSubMenu = submenu;
    item.dwTypeData = const_cast<wchar_t*>(text);
    InsertMenuItemW(menu, position, TRUE, &item);
  }

  win::Bitmap bullet_{CreateBitmap(8, 8, 1, 1, nullptr)};
};

Picture Shown(HWND window) {
  return Picture::Of(win::WindowDC{window, win::WindowDC::Area::Whole}, AtOrigin(WindowRectOf(window)));
}

// The smallest rectangle around the pixels of that colour.
RECT BoundsOf(const Picture& picture, COLORREF colour) {
  RECT bounds{};
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const RECT pixel = RectAt({x, y}, 1, 1);
      if (picture.At(x, y) == colour) UnionRect(&bounds, &bounds, &pixel);
    }
  }
  return bounds;
}

TEST(MenuSkin, LoadsItsPartsAndFindsTheFirstSideBarOfEachKnownSide) {
  const MenuHost host;
  const CZarnMenuSkin& skin = *host.painter.GetMenuSkin();
  EXPECT_EQ(std::tuple(skin.id, skin.name, skin.alpha, skin.shaped, skin.showdescription),
            std::tuple(7, L"main", 20, true, false));
  EXPECT_EQ(std::tuple(skin.item.caption.height, skin.item.description.height), std::tuple(18, 12));
  EXPECT_EQ(skin.FindSidebar(MenuSide::Left)->width, 24);
  EXPECT_EQ(skin.FindSidebar(MenuSide::None), nullptr);
  EXPECT_EQ(LayerAs<TextAttribute>(skin.item.caption.GetLayerAt(0))->glowsize, TextAttribute{}.glowsize);
  EXPECT_EQ(skin.GetLayerAt(skin.GetLayerCount()), nullptr);
}

TEST(MenuPainter, MeasuresItemsByTheirTextUpToTheLimit) {
  MenuHost host;
  const win::WindowDC screen{nullptr};
  const win::Selection font{screen, host.Skin().FindFont(L"font")};
  EXPECT_EQ(host.Measure(kChecked).cx, TextExtent(screen, L"Checked").cx + 22 + 20);
  EXPECT_EQ(host.Measure(kChecked).cy, 24);
  EXPECT_EQ(host.Measure(kLong).cx, 160);
  EXPECT_EQ(host.Measure(kLine).cx, 0);
  EXPECT_EQ(host.Measure(kLine).cy, 3);
}

TEST(MenuPainter, DrawsEachItemsBackgroundAndMarkAndKeepsTheSystemsArrowOut) {
  constexpr RECT kItem{0, 0, 160, 24};
  constexpr struct {
    Position position;
    UINT state;
    COLORREF background, mark;
    RECT markBounds;
  } kCases[] = {{kOpen, ODS_SELECTED, kHot, kGreen, {}},
                {kGreyed, ODS_SELECTED | ODS_DISABLED, kDisabled, kGreen, {}},
                {kChecked, ODS_CHECKED, kNormal, kGreen, {7, 8, 15, 16}},
                {kRadio, ODS_CHECKED, kNormal, kRed, {7, 8, 15, 16}},
                {kMore, 0, kNormal, kBlue, {147, 8, 153, 16}},
                {kLine, 0, kSeparator, kSeparator, kItem}};
  const MenuHost host;
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.position);
    const win::Canvas canvas{win::WindowDC{nullptr}, kItem.right, kItem.bottom};
    const auto menu = reinterpret_cast<HWND>(host.menu.Get());
    DRAWITEMSTRUCT item{ODT_MENU, 0, kFirstCommand + test.position, ODA_DRAWENTIRE, test.state, menu, canvas, kItem, 0};
    SendMessageW(host.Hwnd(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(PtVisible(canvas, 140, 12) != FALSE, test.position != kMore);
    const Picture picture = Picture::Of(canvas, kItem);
    EXPECT_EQ(BoundsOf(picture, test.background), kItem);
    EXPECT_EQ(BoundsOf(picture, test.mark), test.markBounds);
  }
}

TEST(MenuWindow, GrowsByTheBorderAndTheSideBarsAndLetsTheUserChoose) {
  MenuHost host;
  RECT bare{};
  host.Track([&](UserThread&, HWND window) {
    bare = ClientRectOf(window);
    EXPECT_EQ(AtOrigin(WindowRectOf(window)), (RECT{0, 0, bare.right + 3 + 5, bare.bottom + 4 + 6}));
  });

  for (const MenuSide side : {MenuSide::Left, MenuSide::Top, MenuSide::Bottom})
    *host.painter.GetSidebarSlot(side) = {true, L"Skinned menu"};
  const int chosen = host.Track([&](UserThread& user, HWND window) {
    // By keyboard, since Wine looks for the item under the pointer as if a menu had no non-client area.
    TapKey(VK_DOWN);
    ASSERT_TRUE(user.Await([&] { return GetMenuState(host.menu, kOpen, MF_BYPOSITION) & MF_HILITE; }));
    user.Do([&] {
      const Picture picture = Shown(window);
      picture.Keep("menu");
      EXPECT_EQ(ClientRectOf(window), bare);
      const RECT inner{3, 4, picture.width - 5, picture.height - 6};
      EXPECT_EQ(inner, RectAt({3, 4}, 24 + bare.right, 20 + bare.bottom + 10));
      EXPECT_EQ(picture.Count(kBorder), picture.width * picture.height - RectWidth(inner) * RectHeight(inner));
      EXPECT_EQ(BoundsOf(picture, kLeftBar), (RECT{3, 4, 27, inner.bottom - 10}));
      EXPECT_EQ(BoundsOf(picture, kEndBar), inner);
      EXPECT_EQ(RectHeight(BoundsOf(picture, kHot)), 24);

      // A menu that fades in is printed, and must look as it will when it is painted.
      const win::Canvas canvas{win::WindowDC{nullptr}, picture.width, picture.height};
      SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(HDC{canvas}), PRF_CLIENT);
      EXPECT_EQ(Picture::Of(canvas, {0, 0, picture.width, picture.height}).DistanceTo(picture), 0);
    });
    TapKey(VK_RETURN);
    EXPECT_TRUE(user.Await([&] { return !IsWindowVisible(window); }));
  });
  EXPECT_EQ(chosen, static_cast<int>(kFirstCommand + kOpen));
}

TEST(MenuWindow, LeavesAMenuWithoutASkinToTheSystem) {
  const auto expectPlain = [](UserThread& user, HWND window) {
    ASSERT_TRUE(window);
    user.Do([&] { EXPECT_EQ(GetSubclassWndMap().Find(window), nullptr); });
  };
  MenuHost{""}.Track(expectPlain);
  MenuHost{}.Track([&](UserThread& user, HWND window) {
    user.Do([&] { EXPECT_NE(GetSubclassWndMap().Find(window), nullptr); });
    ASSERT_TRUE(user.PointAtItem(window, kMore));
    TapKey(VK_RIGHT);
    expectPlain(user, user.AwaitMenu(window));
  });
}

TEST(MenuWindow, MissingPartsWrongKindsAndZeroSizesAreHarmlessAndNothingLeaks) {
  constexpr char kWrongKinds[] = R"xml(
    <zarnmenu>
      <line name='separator' x2='70'/><text name='check'/><roundrect name='radio'/><image name='popup' picfile='none'/>
      <frame><text name='left'/><line name='top'/></frame>
      <sidebar><line/><text font='none'/></sidebar>
      <menuitem height='20'><text name='normal'/><caption><image name='normal' picfile='red'/></caption></menuitem>
    </zarnmenu>)xml";
  const auto exercise = [&] {
    for (const char* skin : {"<zarnmenu/>", kWrongKinds, kMenuSkin}) {
      MenuHost host{skin};
      host.painter.GetSidebarSlot(MenuSide::Left)->present = true;
      host.painter.GetSidebarSlot(MenuSide::Top)->present = true;
      EXPECT_EQ(host.Measure(kLine).cy, skin == kMenuSkin ? 3 : 5);
      host.Track([](UserThread& user, HWND window) {
        user.Do(
            [&] { EXPECT_TRUE(RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW)); });
      });
    }
  };
  EXPECT_EQ(GdiObjectsLeftBy(exercise), 0);
}

}  // namespace
}  // namespace test
