// A capture where the virtual screen starts on a monitor left of the primary one, so that the capture's client
// coordinates are not those of the screen.
#include <tuple>

#include "tests/system/capture_fixture.h"

namespace test {
namespace {

using TwoMonitors = CaptureFixture;

auto Sides(const RECT& rect) { return std::tuple{rect.left, rect.top, rect.right, rect.bottom}; }

TEST_F(TwoMonitors, GrabsBothAndGivesTheToolbarAndThePointerInScreenCoordinates) {
  ASSERT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
  ASSERT_LT(Backdrop::Area().left, 0) << "The virtual screen should start on the left monitor.";
  // Across the border between the monitors, which lies at x = 0 on the screen.
  const LONG border = -Backdrop::Area().left;
  const RECT area{border - 200, 100, border + 200, 300};
  const RECT onScreen = OnScreen(area);
  const TempFolder folder;
  const std::filesystem::path saved = folder / L"across.png";

  const LONG result = Capture([&](CaptureUser& user) {
    RECT covered{};
    GetWindowRect(user.Dialog(), &covered);
    EXPECT_EQ(Sides(covered), Sides(Backdrop::Area()));

    const POINT pointer{onScreen.right - 1, onScreen.bottom - 1};
    user.PressAt({onScreen.left, onScreen.top});
    user.MoveTo(pointer);
    EXPECT_TRUE(ShowsInfoBox(user, area, pointer));
    Picture::OfScreen(Backdrop::Area()).Keep("capture-two-monitors");
    user.Lift();
    EXPECT_TRUE(ShowsSelection(user, area));

    RECT toolbar{};
    GetWindowRect(user.Toolbar(), &toolbar);
    EXPECT_EQ(Sides(toolbar),
              std::tuple(onScreen.right - 246, onScreen.bottom + 5, onScreen.right, onScreen.bottom + 36));
    user.Click(CaptureUser::Tool::Save);
    user.EnterFileName(saved.c_str());
  });
  EXPECT_EQ(result, kSavedAs);
  EXPECT_TRUE(Picture::OfFile(saved) == Backdrop::Content(onScreen));
}

}  // namespace
}  // namespace test
