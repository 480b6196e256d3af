#include "tests/system/capture_fixture.h"

#include <shlobj.h>

#include "capture/rectangles.h"
#include "framework/util/path.h"
#include "tests/support/wait.h"

namespace test {
namespace {

constexpr COLORREF kFrameColour = RGB(10, 124, 202);
constexpr int kHandleSize = 4;

COLORREF Dimmed(COLORREF colour) {
  return RGB(GetRValue(colour) * 180 / 255, GetGValue(colour) * 180 / 255, GetBValue(colour) * 180 / 255);
}

std::optional<POINT> FindWrongPixel(const RECT& area, const RECT& toolbar, const RECT& skipped) {
  static const Picture content = Backdrop::Content(Backdrop::Area());
  const Picture screen = Picture::OfScreen(Backdrop::Area());
  const RECT inFrame = Grown(area, -1);
  const RECT pastHandles = Grown(area, -kHandleSize);
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      const auto in = [&](const RECT& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
      if (in(toolbar) || in(skipped)) continue;
      const COLORREF shown = screen.At(x, y);
      const bool clear = in(inFrame) && shown == content.At(x, y);
      const bool frame = !in(pastHandles) && shown == kFrameColour;
      if (in(area) ? !clear && !frame : ColourDistance(shown, Dimmed(content.At(x, y))) > 1) return POINT{x, y};
    }
  }
  return std::nullopt;
}

}  // namespace

void CaptureFixture::SetUp() {
  RegisteredServer::SetUp();
  usualAppData_ = GetFolderPath(CSIDL_APPDATA);
  SetAppData(appData_.Path());
  ClearClipboard();
  control_ = CreateControl<IScreenCapture>(CLSID_ScreenCapture);
  ASSERT_TRUE(control_);
}

void CaptureFixture::TearDown() {
  control_.Reset();
  SetAppData(usualAppData_);
  RegisteredServer::TearDown();
}

LONG CaptureFixture::Capture(const CaptureUser::Script& script) {
  EXPECT_TRUE(backdrop_.AwaitShown());
  return CaptureUser::Run(control_.Get(), script);
}

LONG CaptureFixture::Finish(const RECT& area) {
  return Capture([&](CaptureUser& user) {
    user.Select(area);
    user.DoubleClick({(2 * area.left + area.right) / 3, (2 * area.top + area.bottom) / 3});
  });
}

std::optional<std::filesystem::path> CaptureFixture::TargetPath() const {
  com::Bstr path;
  EXPECT_EQ(control_->getTargetPath(path.Put()), S_OK);
  if (!path) return std::nullopt;
  return com::View(path);
}

bool CaptureFixture::IsSkeletonized() const {
  VARIANT_BOOL reduced = 1;
  EXPECT_EQ(control_->getIsSkeletonize(&reduced), S_OK);
  EXPECT_TRUE(reduced == VARIANT_TRUE || reduced == VARIANT_FALSE);
  return reduced;
}

void CaptureFixture::SetAppData(const std::filesystem::path& folder) {
  const auto bytes = static_cast<DWORD>((folder.native().size() + 1) * sizeof(wchar_t));
  RegSetKeyValueW(HKEY_CURRENT_USER, LR"(Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders)",
                  L"AppData", REG_SZ, folder.c_str(), bytes);
}

void CaptureFixture::ClearClipboard() {
  ASSERT_TRUE(WaitUntil([] { return OpenClipboard(nullptr); }));
  EmptyClipboard();
  CloseClipboard();
}

testing::AssertionResult CaptureFixture::ShowsSelection(CaptureUser& user, const RECT& area, const RECT& skipped) {
  RECT toolbar{};
  GetWindowRect(user.Toolbar(), &toolbar);
  std::optional<POINT> wrong;
  if (user.Await([&] { return !(wrong = FindWrongPixel(area, toolbar, skipped)); })) return testing::AssertionSuccess();
  Picture::OfScreen(Backdrop::Area()).Keep(testing::UnitTest::GetInstance()->current_test_info()->name());
  return testing::AssertionFailure() << "The screen is wrong at " << wrong->x << ", " << wrong->y;
}

}  // namespace test
