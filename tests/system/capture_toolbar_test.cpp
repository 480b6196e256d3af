// The capture's toolbar: the brush, and the commands that end a capture.
#include "tests/system/capture_fixture.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using Tool = CaptureUser::Tool;
using CaptureToolbar = CaptureFixture;

constexpr RECT kArea{300, 250, 600, 450};
constexpr COLORREF kRed = RGB(255, 0, 0);

// Selects kArea and paints a level stroke whose middle is at (100, 50) of the picture.
void SelectAndPaint(CaptureUser& user) {
  user.Select(kArea);
  user.Click(Tool::Brush);
  // Screen row 300 and columns 350 to 450, less kArea's corner at (300, 250), are row 50 and
  // columns 50 to 150 of the picture.
  user.Drag({{350, 300}, {450, 300}});
}

int RedInColumn(const Picture& picture, int x) {
  int count = 0;
  for (int y = 0; y < picture.height; ++y) count += ColourDistance(picture.At(x, y), kRed) < 100;
  return count;
}

// The picture is kArea's content, but for the stroke of SelectAndPaint at the given width.
void ExpectPainted(const Picture& picture, int width) {
  const Picture content = Backdrop::Content(kArea);
  // Leaves only this helper when the sizes differ, before the loops below read content by the
  // picture's coordinates.
  ASSERT_EQ(std::pair(picture.width, picture.height), std::pair(content.width, content.height));
  EXPECT_EQ(RedInColumn(picture, 100), width);
  int wrong = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // Between the stroke's ends its middle row must be pure red. Up to 3 pixels around it, where
      // width and line ends decide, nothing is checked, and from there on every pixel must be
      // untouched.
      const bool onStroke = x > 50 && x < 150 && y == 50;
      const bool nearStroke = x >= 47 && x <= 153 && y >= 47 && y <= 53;
      wrong += onStroke ? picture.At(x, y) != kRed : !nearStroke && picture.At(x, y) != content.At(x, y);
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Far enough back for the system to note any later read of the file.
constexpr FILETIME kLongAgo{0x256D4000, 0x01BF53EB};  // 2000-01-01

FILETIME LastAccessTo(const fs::path& file) {
  WIN32_FILE_ATTRIBUTE_DATA attributes{};
  GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &attributes);
  return attributes.ftLastAccessTime;
}

void SetLastAccessTo(const fs::path& file, const FILETIME& time) {
  const auto handle = win::AdoptFile(
      CreateFileW(file.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(handle && SetFileTime(handle.Get(), nullptr, &time, nullptr)) << file;
}

bool AwaitColour(CaptureUser& user, POINT at, COLORREF colour) {
  return user.Await([&] { return Picture::OfScreen({at.x, at.y, at.x + 1, at.y + 1}).At(0, 0) == colour; });
}

TEST_F(CaptureToolbar, HangsUnderTheSelectionsRightCorner) {
  const LONG result = Capture([&](CaptureUser& user) {
    const auto place = [&] {
      RECT bar{};
      GetWindowRect(user.Toolbar(), &bar);
      return std::tuple<int, int, int, int>{bar.left, bar.top, bar.right, bar.bottom};
    };
    user.Select(kArea);
    // The bar is 246 by 31 pixels, ends at the selection's right edge and hangs 5 below its
    // bottom: 600 - 246 = 354 and 450 + 5 = 455.
    EXPECT_EQ(place(), std::tuple(354, 455, 600, 486));
    EXPECT_EQ(GetMenu(user.Toolbar()), nullptr);
    user.Drag({{400, 300}, {0, 645}});
    // Moved by (-400, 345), the selection ends at 200 and 795. The bar follows by the same rule
    // and may leave the screen at the left: 200 - 246 = -46.
    EXPECT_EQ(place(), std::tuple(-46, 800, 200, 831));
    user.Drag({{50, 700}, {450, 400}});
    user.Click(Tool::Exit);
  });
  EXPECT_EQ(result, kExited);
  EXPECT_EQ(Picture::OfClipboard(), Picture{});
  EXPECT_TRUE(fs::is_empty(appData_.Path()));
}

TEST_F(CaptureToolbar, UndoTakesBackStrokesNewestFirst) {
  const LONG result = Capture([&](CaptureUser& user) {
    SelectAndPaint(user);
    user.MoveTo({900, 100});
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));

    // This one leaves the selection, and goes on along its edge.
    user.Drag({{500, 400}, {700, 400}, {700, 300}});
    // The pointer was at column 700 here, outside the selection. The stroke is held to the
    // selection's edge at 600, and so column 598 is red.
    EXPECT_TRUE(AwaitColour(user, {598, 330}, kRed));
    // Forces a full repaint, so the strokes have to come from what the window remembers and not
    // from pixels left on the screen.
    InvalidateRect(user.Dialog(), nullptr, FALSE);
    user.Settle();
    EXPECT_TRUE(ShowsSelection(user, kArea, kArea));
    Picture::OfScreen(Backdrop::Area()).Keep("capture-painting");

    user.Click({320, 420});  // An empty stroke.
    // Takes back the empty stroke, so nothing visible changes. The second Undo removes the one
    // along the edge and leaves the first.
    user.Click(Tool::Undo);
    EXPECT_TRUE(AwaitColour(user, {598, 330}, kRed));
    user.Click(Tool::Undo);
    // The margin around the first stroke that ExpectPainted also leaves out: columns 47 to 153 and
    // rows 47 to 53 of the picture, plus kArea's corner, with exclusive ends.
    EXPECT_TRUE(ShowsSelection(user, kArea, {347, 297, 454, 304}));
    user.Click(Tool::Clipboard);
  });
  EXPECT_EQ(result, kCopied);
  ExpectPainted(Picture::OfClipboard(), 5);
  EXPECT_TRUE(fs::is_empty(appData_.Path()));
}

TEST_F(CaptureToolbar, TheSelectionIsFrozenWhileThereIsABrushOrAStroke) {
  Capture([&](CaptureUser& user) {
    SelectAndPaint(user);
    user.Drag({{598, 448}, {650, 500}});
    // Switches the brush off. The next drag still may not move the selection, since two strokes
    // remain on it; after both are undone the same drag moves it by (50, 20).
    user.Click(Tool::Brush);
    user.Drag({{400, 400}, {450, 420}});
    user.Click(Tool::Undo);
    user.Click(Tool::Undo);
    EXPECT_TRUE(ShowsSelection(user, kArea));
    user.Drag({{400, 400}, {450, 420}});
    user.Click(Tool::Clipboard);
  });
  EXPECT_TRUE(Picture::OfClipboard() == Backdrop::Content({350, 270, 650, 470}));
}

TEST_F(CaptureToolbar, EscapeDropsEveryStrokeAfterAClickOnTheToolbarAndInMidStroke) {
  Capture([&](CaptureUser& user) {
    SelectAndPaint(user);
    user.Drag({{350, 400}, {450, 400}});
    user.Click(Tool::Undo);
    // One Escape must do, though the last click went to the toolbar: the key still has to reach
    // the capture, and selection and stroke go together.
    user.Tap(VK_ESCAPE);
    EXPECT_FALSE(user.Toolbar());

    user.Select(kArea);
    user.PressAt({400, 400});
    user.MoveTo({450, 420});
    user.Tap(VK_ESCAPE);
    // The button is still down, so this move and the release arrive after the Escape and must
    // paint nothing into the next selection.
    user.MoveTo({500, 400});
    user.Lift();

    user.Select(kArea);
    EXPECT_TRUE(ShowsSelection(user, kArea));
    user.Click(Tool::Exit);
  });
}

TEST_F(CaptureToolbar, FinishSavesTheStrokesWhereTheyWerePaintedButCopiesWithout) {
  // The selection starts one pixel off the screen, and the picture does not.
  const LONG result = Capture([&](CaptureUser& user) {
    user.Select({1, 1, 402, 202});
    // Moves the selection to -1, -1, 400, 200, of which the picture holds only what is on the
    // screen, from (0, 0). A stroke placed from the selection's corner instead of the picture's
    // would be off by one pixel.
    user.Drag({{200, 100}, {198, 98}});
    user.Click(Tool::Brush);
    user.Drag({{50, 50}, {150, 50}});
    user.Click(Tool::Finish);
  });
  EXPECT_EQ(result, kFinished);
  EXPECT_TRUE(Picture::OfClipboard() == Backdrop::Content({0, 0, 400, 200}));
  const fs::path saved = TargetPath().value();
  const Picture picture = Picture::OfFile(saved);
  EXPECT_EQ(RedInColumn(picture, 100), 4);
  for (const int y : {48, 51}) EXPECT_LT(ColourDistance(picture.At(100, y), kRed), 100) << y;

  for (const auto& [tool, expected] : {std::pair{Tool::Clipboard, kCopied}, {Tool::Exit, kExited}}) {
    const LONG next = Capture([tool](CaptureUser& user) {
      user.Select(kArea);
      user.Click(tool);
    });
    EXPECT_EQ(next, expected);
    EXPECT_EQ(TargetPath(), saved);
    EXPECT_FALSE(IsSkeletonized());
  }
}

TEST_F(CaptureToolbar, SaveAsWritesTheFormatOfALowerCaseExtensionAndLeavesTheCurrentFolder) {
  // The extension picks the format only in lower case: a.PNG ends up as a JPEG, whose first bytes
  // are FF D8.
  const std::pair<const wchar_t*, std::string_view> cases[] = {
      {L"사진.png", "\x89PNG"}, {L"a.bmp", "BM"}, {L"a.gif", "GIF8"}, {L"a.tiff", "II*"}, {L"a.PNG", "\xFF\xD8"},
  };
  // The host's own, which it may use to open files by relative paths.
  const fs::path current = fs::current_path();
  for (const auto& [name, magic] : cases) {
    const TempFolder folder;
    const fs::path path = folder / name;
    const LONG result = Capture([&](CaptureUser& user) {
      SelectAndPaint(user);
      user.Click(Tool::Save);
      // Into the folder first, as a person goes.
      user.EnterFileName(folder.Path().c_str());
      user.EnterFileName(name);
    });
    EXPECT_EQ(result, kSavedAs);
    EXPECT_EQ(TargetPath(), path);
    EXPECT_FALSE(IsSkeletonized());
    EXPECT_TRUE(ReadBytes(path).starts_with(magic)) << path;
    EXPECT_EQ(std::distance(fs::directory_iterator{folder.Path()}, {}), 1);
    EXPECT_EQ(fs::current_path(), current);
    // The comparison minds the case, so the JPEG named a.PNG is not held to exact pixels.
    if (path.extension() == ".png") ExpectPainted(Picture::OfFile(path), 4);
  }
  EXPECT_EQ(Picture::OfClipboard(), Picture{});
}

TEST_F(CaptureToolbar, SaveAsCanBeCancelledAndAsksBeforeItOverwrites) {
  const fs::path path = appData_ / L"old.png";
  WriteBytes(path, "old");
  const LONG result = Capture([&](CaptureUser& user) {
    const auto answer = [&](int button) {
      user.EnterFileName(path.c_str());
      RECT place{};
      GetWindowRect(GetDlgItem(user.AwaitPrompt(user.FileDialog()), button), &place);
      user.Click({(place.left + place.right) / 2, (place.top + place.bottom) / 2});
    };
    SelectAndPaint(user);
    user.Click(Tool::Save);
    answer(IDNO);
    EXPECT_FALSE(user.Toolbar()) << "Its buttons would end the capture behind the file dialog.";
    // No has led back to the file dialog. This Escape closes that dialog alone: the capture goes
    // on, and Save can be clicked again with the stroke still there.
    user.Tap(VK_ESCAPE);
    EXPECT_FALSE(user.FileDialog());
    EXPECT_EQ(ReadBytes(path), "old");

    user.Click(Tool::Save);
    answer(IDYES);
  });
  EXPECT_EQ(result, kSavedAs);
  ExpectPainted(Picture::OfFile(path), 4);
}

TEST_F(CaptureToolbar, ASaveAsThatFailsEndsTheCaptureWithoutAPath) {
  Finish(kArea);
  const fs::path path = TargetPath().value();
  // Share mode 0 keeps others from opening the file while this handle lives, so the save is
  // confirmed but cannot write.
  const auto locked = win::AdoptFile(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  const LONG result = Capture([&](CaptureUser& user) {
    user.Select(kArea);
    user.Click(Tool::Save);
    user.EnterFileName(path.c_str());
    user.AwaitPrompt(user.FileDialog());
    user.Tap('Y');
  });
  // The result tells which way the capture ended, not whether the file was written; the missing
  // path tells that.
  EXPECT_EQ(result, kSavedAs);
  EXPECT_EQ(TargetPath(), std::nullopt);
}

TEST_F(CaptureToolbar, APressThatAnotherWindowTakesOverLeavesNoButtonPressed) {
  const LONG result = Capture([&](CaptureUser& user) {
    user.Select(kArea);
    RECT bar{};
    GetWindowRect(user.Toolbar(), &bar);
    const auto middleOf = [&](Tool tool) {
      // A tool's value is the distance of its button's middle from the bar's left edge.
      return POINT{bar.left + static_cast<int>(tool), (bar.top + bar.bottom) / 2};
    };
    const auto look = [&](Tool tool) {
      const POINT middle = middleOf(tool);
      return Picture::OfScreen({middle.x - 8, bar.top + 6, middle.x + 8, bar.bottom - 6});
    };
    // The pointer rests off the bar while the two buttons are recorded, so that neither is
    // highlighted.
    user.MoveTo({400, 330});
    const Picture undo = look(Tool::Undo);
    const Picture save = look(Tool::Save);

    user.PressAt(middleOf(Tool::Undo));
    EXPECT_TRUE(user.Await([&] { return look(Tool::Undo) != undo; }));
    // As the host's own window does when it takes the mouse, so that the release goes there.
    SetCapture(backdrop_.Window());
    user.Lift();
    ReleaseCapture();
    user.MoveTo(middleOf(Tool::Save));
    // The lost release must not leave Undo pressed or stop Save from lighting up under the
    // pointer.
    EXPECT_TRUE(user.Await([&] { return look(Tool::Save) != save && look(Tool::Undo) == undo; }));
    Picture::OfScreen(bar).Keep("toolbar-after-a-lost-press");
    user.Click(Tool::Exit);
  });
  EXPECT_EQ(result, kExited);
}

TEST_F(CaptureToolbar, ReadsNoCursorFileAtTheRootOfTheCurrentDrive) {
  const PlantedFile planted{LR"(skin\hand.cur)", ReadBytes(SourcePath("server/images/capture_arrow.cur"))};
  // This test can tell a read: the file is a cursor, and loading it changes the time of the last access.
  SetLastAccessTo(planted.Path(), kLongAgo);
  const HCURSOR cursor = LoadCursorFromFileW(LR"(\skin\hand.cur)");
  ASSERT_TRUE(cursor);
  DestroyCursor(cursor);
  const FILETIME loaded = LastAccessTo(planted.Path());
  // Ends the test on a system that does not keep access times, where the check at the end would
  // pass without meaning anything.
  ASSERT_NE(CompareFileTime(&kLongAgo, &loaded), 0);
  SetLastAccessTo(planted.Path(), kLongAgo);

  const LONG result = Capture([](CaptureUser& user) {
    user.Select(kArea);
    user.Click(Tool::Exit);
  });
  EXPECT_EQ(result, kExited);
  const FILETIME lastAccess = LastAccessTo(planted.Path());
  EXPECT_EQ(CompareFileTime(&kLongAgo, &lastAccess), 0);
}

}  // namespace
}  // namespace test
