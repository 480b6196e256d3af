/*
 * Sets up a screen capture control for each test and judges what it draws by reading the screen
 * back. SetUp registers the DLL, redirects the application-data folder, empties the clipboard and
 * creates the control; TearDown undoes the redirection and lets the control go. Capture runs a
 * script of user actions, during which ShowsSelection and ShowsInfoBox poll the screen until no
 * pixel is wrong. They compare it with the known backdrop and with freshly drawn text, and keep a
 * picture if they fail.
 */
#include "tests/system/capture_fixture.h"

#include <shlobj.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "capture/rectangles.h"
#include "framework/util/path.h"
#include "framework/util/text.h"
#include "platform/win/gdi.h"
#include "tests/support/wait.h"

namespace test {
namespace {

constexpr COLORREF kFrameColour = RGB(10, 124, 202);
constexpr int kHandleSize = 4;

constexpr SIZE kInfoBoxSize{80, 120};
constexpr int kInfoBoxGap = 5;
constexpr int kInfoLineHeight = 20;
constexpr int kInfoTextTop = 2;
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The text is smoothed, so that few of its pixels come out pure white. But the box is dark, and the text white: where a
// glyph covers most of a pixel it is bright, whatever lies beneath, and where no glyph reaches it stays dark.
constexpr BYTE kMostlyInked = 192;
constexpr BYTE kBrightestBeneath = 140;
constexpr BYTE kDarkestUnderMostInk = 180;
// Enough for the labels alone; a box without text would read any figures.
constexpr std::ptrdiff_t kLeastInkedPixels = 100;

// Integer division rounds down, so 255 becomes 180 and 100 becomes 70. FindWrongPixel allows a
// difference of 1 for other ways of rounding.
COLORREF Dimmed(COLORREF colour) {
  return RGB(GetRValue(colour) * 180 / 255, GetGValue(colour) * 180 / 255, GetBValue(colour) * 180 / 255);
}

std::wstring Figures(LONG x, LONG y) {
  wchar_t text[64];
  swprintf(text, std::size(text), L" (%ld,%ld)", x, y);
  return text;
}

// Just above the selection, or just inside it where there is no room above.
RECT InfoBoxOf(const RECT& area) {
  // A selection whose top is 200 has its box at 200 - 5 - 120 = 75. With a top of 100 that would
  // be -25, so the box moves inside, to 105.
  const LONG above = area.top - kInfoBoxGap - kInfoBoxSize.cy;
  const LONG top = above >= 0 ? above : area.top + kInfoBoxGap;
  return {area.left, top, area.left + kInfoBoxSize.cx, top + kInfoBoxSize.cy};
}

// The box's text as it should read, written afresh in the font that the box is made to use.
Picture WriteInfoText(const std::wstring (&lines)[6]) {
  LOGFONTW face{};
  face.lfHeight = 12;
  face.lfCharSet = DEFAULT_CHARSET;
  std::ranges::copy(L"宋体", face.lfFaceName);
  const win::Font font{CreateFontIndirectW(&face)};
  const win::Canvas canvas{win::WindowDC{nullptr}, kInfoBoxSize.cx, kInfoBoxSize.cy};
  const win::Selection selected{canvas, font};
  // The black ground gives pixels that no glyph touches a brightness of exactly 0, which
  // FindMisreadPixel relies on.
  PatBlt(canvas, 0, 0, kInfoBoxSize.cx, kInfoBoxSize.cy, BLACKNESS);
  SetTextColor(canvas, kWhite);
  SetBkMode(canvas, TRANSPARENT);
  for (int line = 0; line < 6; ++line)
    TextOutW(canvas, 0, kInfoTextTop + line * kInfoLineHeight, lines[line].c_str(),
             static_cast<int>(lines[line].size()));
  return Picture::Of(canvas, {0, 0, kInfoBoxSize.cx, kInfoBoxSize.cy});
}

BYTE Darkest(COLORREF pixel) { return std::min({GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)}); }
BYTE Brightest(COLORREF pixel) { return std::max({GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)}); }

// Where the box shown does not have the text written, by the rule above. Its outline is grey, and is left out.
std::optional<POINT> FindMisreadPixel(const Picture& shown, const Picture& written) {
  for (int y = 1; y < written.height - 1; ++y) {
    for (int x = 1; x < written.width - 1; ++x) {
      // Where the ink is 200, a shown 170 is wrong, being under 180. Where the ink is 0, a shown
      // 150 is wrong, being over 140. Ink in between, such as 100, is at a glyph's edge and is not
      // judged.
      const COLORREF ink = written.At(x, y), pixel = shown.At(x, y);
      if (Darkest(ink) >= kMostlyInked ? Darkest(pixel) < kDarkestUnderMostInk
                                       : Brightest(ink) == 0 && Brightest(pixel) > kBrightestBeneath)
        return POINT{x, y};
    }
  }
  return std::nullopt;
}

// `area` and `skipped` in client coordinates, which are also those of the picture of the virtual screen.
std::optional<POINT> FindWrongPixel(const RECT& area, RECT toolbar, const RECT& skipped) {
  // The toolbar comes in screen coordinates, unlike the other two rectangles.
  OffsetRect(&toolbar, -Backdrop::Area().left, -Backdrop::Area().top);
  // Drawn once and reused by every later poll, so the virtual screen must keep its size and place
  // while the program runs.
  static const Picture content = Backdrop::Content(Backdrop::Area());
  const Picture screen = Picture::OfScreen(Backdrop::Area());
  // These two split the selection into rings. With a left edge at 100, and away from the other
  // edges, column 100 must have the frame's colour, columns 101 to 103 may show either that or the
  // clear backdrop, where handles reach in, and from 104 on the backdrop must be clear.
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
  // The usual folder must be read before the redirection replaces it, because TearDown restores it
  // from here.
  usualAppData_ = GetFolderPath(CSIDL_APPDATA);
  SetAppData(appData_.Path());
  ClearClipboard();
  control_ = CreateControl<IScreenCapture>(CLSID_ScreenCapture);
  ASSERT_TRUE(control_);
}

void CaptureFixture::TearDown() {
  // The control goes first, because the base class waits for the DLL to become idle and a living
  // control would hold that up.
  control_.Reset();
  SetAppData(usualAppData_);
  RegisteredServer::TearDown();
}

LONG CaptureFixture::Capture(const CaptureUser::Script& script) {
  // The backdrop has to be on the screen before the capture starts, since the checks compare
  // against its content.
  EXPECT_TRUE(backdrop_.AwaitShown());
  return CaptureUser::Run(control_.Get(), script);
}

LONG CaptureFixture::Finish(const RECT& area) {
  return Capture([&](CaptureUser& user) {
    user.Select(area);
    // The point lies a third of the way in from the left and the top: edges at 100 and 400 give
    // (200 + 400) / 3 = 200.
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
  // 1 is neither VARIANT_TRUE, which is -1, nor VARIANT_FALSE, so a getter that writes nothing
  // fails the check below.
  VARIANT_BOOL reduced = 1;
  EXPECT_EQ(control_->getIsSkeletonize(&reduced), S_OK);
  EXPECT_TRUE(reduced == VARIANT_TRUE || reduced == VARIANT_FALSE);
  return reduced;
}

void CaptureFixture::SetAppData(const std::filesystem::path& folder) {
  // The registry wants the size in bytes with the terminating null: a path of 10 characters takes
  // 22. The value belongs to the user and outlives this process, so it has to be put back.
  const auto bytes = static_cast<DWORD>((folder.native().size() + 1) * sizeof(wchar_t));
  RegSetKeyValueW(HKEY_CURRENT_USER, LR"(Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders)",
                  L"AppData", REG_SZ, folder.c_str(), bytes);
}

void CaptureFixture::ClearClipboard() {
  // Opening fails while another window has the clipboard open, so it is tried again until it
  // succeeds.
  ASSERT_TRUE(WaitUntil([] { return OpenClipboard(nullptr); }));
  EmptyClipboard();
  CloseClipboard();
}

testing::AssertionResult CaptureFixture::ShowsSelection(CaptureUser& user, const RECT& area, const RECT& skipped) {
  RECT toolbar{};
  GetWindowRect(user.Toolbar(), &toolbar);
  std::optional<POINT> wrong;
  // Each poll overwrites `wrong`, so a failure reports the place found last, counted from the
  // corner of the virtual screen.
  if (user.Await([&] { return !(wrong = FindWrongPixel(area, toolbar, skipped)); })) return testing::AssertionSuccess();
  Picture::OfScreen(Backdrop::Area()).Keep(testing::UnitTest::GetInstance()->current_test_info()->name());
  return testing::AssertionFailure() << "The screen is wrong at " << wrong->x << ", " << wrong->y;
}

testing::AssertionResult CaptureFixture::ShowsInfoBox(CaptureUser& user, const RECT& area, POINT pointer) {
  // Labels and figures alternate. An area of {10, 20, 110, 70} gives " (10,20)" and " (100,50)";
  // the pointer is printed just as it is passed.
  const std::wstring lines[6] = {
      L" 顶点位置 ", Figures(area.left, area.top),  L" 矩形大小 ", Figures(RectWidth(area), RectHeight(area)),
      L" 光标坐标 ", Figures(pointer.x, pointer.y),
  };
  const Picture written = WriteInfoText(lines);
  // Without this check, a font that draws nothing would leave no inked pixels to compare, and a
  // box with no text could pass.
  if (std::ranges::count_if(written.pixels, [](COLORREF ink) { return Darkest(ink) >= kMostlyInked; }) <
      kLeastInkedPixels)
    return testing::AssertionFailure() << "The font draws no text that could be compared.";

  // Both pictures now start at the box's own corner, so the same x and y mean the same pixel in
  // each.
  const RECT box = OnScreen(InfoBoxOf(area));
  std::optional<POINT> wrong;
  if (user.Await([&] { return !(wrong = FindMisreadPixel(Picture::OfScreen(box), written)); }))
    return testing::AssertionSuccess();
  Picture::OfScreen(box).Keep(testing::UnitTest::GetInstance()->current_test_info()->name());
  testing::AssertionResult failure = testing::AssertionFailure() << "The information box differs at " << wrong->x
                                                                 << ", " << wrong->y << " from one that reads";
  // The odd lines hold the figures; the labels are the same for any selection and are left out.
  for (const int figures : {1, 3, 5}) failure << WideToUtf8(lines[figures].c_str());
  return failure;
}

RECT CaptureFixture::OnScreen(const RECT& client) {
  RECT screen = client;
  // If the virtual screen starts at x = -1920, client column 1720 is screen column -200.
  OffsetRect(&screen, Backdrop::Area().left, Backdrop::Area().top);
  return screen;
}

}  // namespace test
