/*
 * Checks that a placeholder in the skin governs the child window whose control id equals its own.
 * Each test builds the same placeholder; two of them add a real edit or combo box under that id
 * and resize the host, then compare where the child has ended up. The last has no child at all.
 */
#include <gtest/gtest.h>

#include "tests/support/input.h"
#include "tests/support/wait.h"
#include "tests/ui/support/skinned_window.h"
#include "ui/draw/drawing.h"

namespace test {
namespace {

using namespace ZarnUI;

constexpr int kChildId = 1001;
constexpr char kPlaceholder[] =
    "<zarnwinctrl name='place' id='1001' left='10' top='20' width='150' height='70' bkcolor='red' "
    "align='LEFT|TOP|RIGHT'/>";

// Created at 30 by 30 in the corner, so a child that was not moved by its placeholder shows at
// once.
HWND AddChild(const SkinnedWindow& window, const wchar_t* type, DWORD style = 0) {
  return CreateWindowW(type, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 30, 30, window.Hwnd(),
                       reinterpret_cast<HMENU>(kChildId), nullptr, nullptr);
}

RECT PlaceOf(HWND child) { return RelativeTo(WindowRectOf(child), WindowRectOf(GetParent(child))); }

TEST(Placeholder, ItsWindowFollowsItsLayoutAndVisibilityAndTakesTheInput) {
  const SkinnedWindow window{kPlaceholder};
  CZarnUIBase& place = window.Find(L"place");
  const HWND edit = AddChild(window, L"Edit");
  window.Resize({260, 100});
  // The right margin of 40, from 160 to 200, is kept: 260 - 40 = 220.
  EXPECT_EQ(PlaceOf(edit), (RECT{10, 20, 220, 90}));

  // Beyond the old right edge of 160, so the click needs the stretched window.
  Click(window.OnScreen({200, 80}));
  ASSERT_TRUE(WaitUntil([&] { return GetFocus() == edit && !GetCapture(); }));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_IBEAM));
  TapKey('A');
  EXPECT_TRUE(WaitUntil([&] { return GetWindowTextLengthW(edit) == 1; }));

  for (const bool visible : {false, true}) {
    EXPECT_TRUE(place.SetVisible(visible));
    EXPECT_EQ(IsWindowVisible(edit) != FALSE, visible);
  }
  // Clears pending paints, so that the update regions below come from Invalidate alone.
  PumpMessages();
  place.Invalidate();
  EXPECT_TRUE(GetUpdateRect(edit, nullptr, FALSE));
  EXPECT_FALSE(GetUpdateRect(window.Hwnd(), nullptr, FALSE));
}

TEST(Placeholder, TakesTheHeightOfAComboBox) {
  const SkinnedWindow window{kPlaceholder};
  const HWND combo = AddChild(window, L"ComboBox", CBS_DROPDOWNLIST);
  const RECT expected{10, 20, 220, 20 + RectHeight(PlaceOf(combo))};
  window.Resize({260, 100});
  EXPECT_EQ(window.Find(L"place").GetRect(), expected);
  EXPECT_EQ(PlaceOf(combo), expected);
}

TEST(Placeholder, WithoutItsWindowShowsNothing) {
  const SkinnedWindow window{kPlaceholder};
  EXPECT_EQ(window.Look().Count(kWhite), 200 * 100);
  EXPECT_FALSE(window.Find(L"place").SetVisible(false));
  EXPECT_FALSE(window.Find(L"place").IsVisible());
}

}  // namespace
}  // namespace test
