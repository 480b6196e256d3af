// Selecting, cancelling and finishing, and what a host may do meanwhile.
#include <regex>

#include "platform/win/gdi.h"
#include "tests/support/process.h"
#include "tests/support/wait.h"
#include "tests/system/capture_fixture.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using ScreenCapture = CaptureFixture;

constexpr RECT kArea{300, 250, 600, 450};
constexpr POINT kInside{400, 330};
constexpr POINT kOutside{900, 100};
constexpr wchar_t kSendFolder[] = LR"(zarn\zarnIM\tmp\send)";

// The suffix goes straight onto the stem, since += adds no separator: a picture abc.jpg has its
// thumbnail in abc-skeletonize.jpg in the same folder.
fs::path ThumbnailOf(const fs::path& picture) { return picture.parent_path() / picture.stem() += "-skeletonize.jpg"; }

int CountWindows() {
  int count = 0;
  // The new count doubles as the callback's result: it is at least 1, hence TRUE, and the
  // enumeration goes on to the last window. Child windows are not visited, only the thread's
  // top-level ones.
  const WNDENUMPROC add = [](HWND, LPARAM total) WINAPI -> BOOL { return ++*reinterpret_cast<int*>(total); };
  EnumThreadWindows(GetCurrentThreadId(), add, reinterpret_cast<LPARAM>(&count));
  return count;
}

TEST_F(ScreenCapture, CancellingDropsTheSelectionFirstAndThenEnds) {
  EXPECT_EQ(control_->DoScreenCapture(nullptr, nullptr), E_POINTER);
  const CaptureUser::Script cancels[] = {
      [](CaptureUser& user) { user.Tap(VK_ESCAPE); },
      [](CaptureUser& user) { user.Click(kOutside, Button::Right); },
  };
  for (const auto& cancel : cancels) {
    const LONG result = Capture([&](CaptureUser& user) {
      EXPECT_EQ(GetWindow(user.Dialog(), GW_OWNER), backdrop_.Window());
      EXPECT_TRUE(GetWindowLongW(user.Dialog(), GWL_EXSTYLE) & WS_EX_TOPMOST);
      user.Click(kInside);
      EXPECT_FALSE(user.Toolbar()) << "A click without a move selects nothing.";

      user.Select(kArea);
      user.Drag({kOutside, {1000, 200}});
      user.DoubleClick({kArea.left, kArea.top});
      user.Tap(VK_RETURN);
      EXPECT_TRUE(ShowsSelection(user, kArea));

      // The same act has two meanings: while there is a selection it drops that and the capture
      // goes on, and without one it ends the capture with kCancelled.
      cancel(user);
      EXPECT_FALSE(user.Toolbar());
      EXPECT_TRUE(ShowsSelection(user, {}));
      cancel(user);
    });
    EXPECT_EQ(result, kCancelled);
  }
  EXPECT_EQ(TargetPath(), std::nullopt);
  EXPECT_EQ(Picture::OfClipboard(), Picture{});
}

TEST_F(ScreenCapture, SelectsFromThePixelWhereTheDragBeginsToTheOneWhereItEndsInAnyDirection) {
  const TempFolder folder;
  // The same rectangle, dragged in each of the four directions. Both end pixels belong to the
  // picture, so columns 300 to 599 give an exclusive right edge of 600, and rows 200 to 349 a
  // bottom of 350.
  const std::pair<POINT, POINT> drags[] = {
      {{300, 200}, {599, 349}}, {{599, 349}, {300, 200}}, {{599, 200}, {300, 349}}, {{300, 349}, {599, 200}}};
  constexpr RECT kPicture{300, 200, 600, 350};
  for (const auto& [from, to] : drags) {
    SCOPED_TRACE(testing::Message{} << "from " << from.x << ", " << from.y << " to " << to.x << ", " << to.y);
    const fs::path saved = folder / (std::to_wstring(from.x) + L"," + std::to_wstring(from.y) + L".png");
    for (const auto ending : {CaptureUser::Tool::Save, CaptureUser::Tool::Clipboard}) {
      Capture([&](CaptureUser& user) {
        user.PressAt(from);
        user.MoveTo(kOutside);
        user.MoveTo(to);
        EXPECT_TRUE(ShowsInfoBox(user, kPicture, to));
        user.Lift();
        EXPECT_TRUE(ShowsSelection(user, kPicture));
        user.Click(ending);
        if (ending == CaptureUser::Tool::Save) user.EnterFileName(saved.c_str());
      });
    }
    EXPECT_TRUE(Picture::OfFile(saved) == Backdrop::Content(kPicture));
    EXPECT_TRUE(Picture::OfClipboard() == Backdrop::Content(kPicture));
  }
}

TEST_F(ScreenCapture, SelectsUpToTheScreensEdges) {
  const auto [left, top, right, bottom] = Backdrop::Area();
  // The pointer gets no further than right - 1 and bottom - 1, and since the end pixel counts, a
  // drag ending there yields the full right and bottom. From (200, 100) back to (0, 0) it is 201
  // by 101 pixels for the same reason.
  const struct {
    POINT from, to;
    RECT picture;
  } cases[] = {
      {{200, 100}, {0, 0}, {0, 0, 201, 101}},
      {{right - 1, bottom - 1}, {right - 90, bottom - 60}, {right - 90, bottom - 60, right, bottom}},
      {{0, 0}, {right - 1, bottom - 1}, {0, 0, right, bottom}},
  };
  for (const auto& test : cases) {
    const LONG result = Capture([&](CaptureUser& user) {
      user.Drag({test.from, kOutside, test.to});
      user.DoubleClick({test.picture.left + 20, test.picture.top + 20});
    });
    EXPECT_EQ(result, kFinished);
    EXPECT_TRUE(Picture::OfClipboard() == Backdrop::Content(test.picture)) << test.to.x << ", " << test.to.y;
    EXPECT_LT(Picture::OfFile(TargetPath().value()).DistanceTo(Backdrop::Content(test.picture)), 4);
  }
}

TEST_F(ScreenCapture, MovesResizesAndInvertsTheSelectionAndLeavesNoTrail) {
  const LONG result = Capture([&](CaptureUser& user) {
    user.MoveTo(kOutside);
    ICONINFO arrow{};
    ASSERT_TRUE(GetIconInfo(GetCursor(), &arrow));
    const win::Bitmap colours{arrow.hbmColor}, mask{arrow.hbmMask};
    EXPECT_EQ(std::pair(arrow.xHotspot, arrow.yHotspot), std::pair(2ul, 4ul));

    user.Select(kArea);
    user.MoveTo(kInside);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_SIZEALL));
    // Only the way from the first point to the last counts: (50, 30) here, which takes kArea to
    // 350, 280, 650, 480. The far point in between must leave no mark on the result.
    user.Drag({kInside, {900, 600}, {450, 360}});
    EXPECT_TRUE(ShowsSelection(user, {350, 280, 650, 480}));
    user.Drag({{648, 478}, {1000, 700}, {698, 498}});
    EXPECT_TRUE(ShowsSelection(user, {350, 280, 700, 500}));

    // The right edge goes past the left one, and its handle is then the one on the left.
    user.Drag({{698, 390}, {500, 600}, {198, 100}});
    EXPECT_TRUE(ShowsSelection(user, {198, 280, 352, 500}));
    // After the flip this point belongs to the upper left corner: the cursor says so, and a drag
    // by (-10, -20) takes 198, 280 to 188, 260.
    user.MoveTo({199, 281});
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_SIZENWSE));
    user.Drag({{199, 281}, {189, 261}});
    EXPECT_TRUE(ShowsSelection(user, {188, 260, 352, 500}));

    // Moving by -250 puts the selection at -62 to 102, partly off the screen. The picture then
    // holds just the visible part, which starts at column 0.
    user.Drag({{300, 400}, {50, 400}});
    user.DoubleClick({50, 400});
  });
  EXPECT_EQ(result, kFinished);
  EXPECT_TRUE(Picture::OfClipboard() == Backdrop::Content({0, 260, 102, 500}));
}

TEST_F(ScreenCapture, ShowsTheInformationBoxWhileTheButtonIsDown) {
  Capture([&](CaptureUser& user) {
    // The box is 120 pixels high and keeps 5 from the selection. Above a top of 125 it just fits,
    // at 0; for 124 it would start at -1, so it goes inside instead, to 124 + 5 = 129; for 250 it
    // is back above, at 125.
    for (const auto& [top, boxTop] : {std::pair{125, 0}, {124, 129}, {250, 125}}) {
      const RECT area{300, top, 600, 450};
      const RECT box{300, boxTop, 380, boxTop + 120};
      const POINT pointer{area.right - 1, area.bottom - 1};
      user.PressAt({area.left, area.top});
      user.MoveTo(pointer);
      EXPECT_TRUE(ShowsSelection(user, area, box));
      EXPECT_TRUE(ShowsInfoBox(user, area, pointer));
      const Picture shown = Picture::OfScreen(box);
      EXPECT_LT(GetGValue(shown.At(76, 2)), GetGValue(Backdrop::Content(box).At(76, 2)) * 0.55);
      Picture::OfScreen(Backdrop::Area()).Keep("capture-selecting");
      user.Lift();
      EXPECT_TRUE(ShowsSelection(user, area));
      user.Tap(VK_ESCAPE);
    }
    user.Tap(VK_ESCAPE);
  });
}

TEST_F(ScreenCapture, AnInterruptedDragPutsTheSelectionBack) {
  const CaptureUser::Script interruptions[] = {
      [](CaptureUser& user) { user.Tap(VK_ESCAPE); },
      [](CaptureUser& user) {
        user.Click({500, 400}, Button::Right);
      },
      [](CaptureUser& user) { SendMessageW(user.Dialog(), WM_CANCELMODE, 0, 0); },
  };
  Capture([&](CaptureUser& user) {
    user.Select(kArea);
    for (const auto& interrupt : interruptions) {
      user.PressAt(kInside);
      user.MoveTo({500, 400});
      EXPECT_FALSE(user.Toolbar());
      interrupt(user);
      // The button is still down here. The move must not take up the drag again, or the selection
      // would leave kArea.
      user.MoveTo({550, 420});
      EXPECT_TRUE(ShowsSelection(user, kArea));
      user.Lift();
    }

    // Closing the window drops the selection under the drag, and makes room for a new one.
    user.PressAt(kInside);
    user.MoveTo({500, 400});
    PostMessageW(user.Dialog(), WM_CLOSE, 0, 0);
    user.MoveTo({550, 420});
    user.Lift();
    // There is no selection left to finish. Had kArea survived, this would end the capture and the
    // clipboard would hold the wrong picture.
    user.DoubleClick(kInside);
    user.Select({350, 300, 500, 400});
    user.DoubleClick(kInside);
  });
  EXPECT_TRUE(Picture::OfClipboard() == Backdrop::Content({350, 300, 500, 400}));
}

TEST_F(ScreenCapture, FinishingWritesAThumbnailOfAtMost128Pixels) {
  // The longer side comes down to 128 and the other in proportion: 300 by 150 becomes 128 by 64.
  // 900 by 4 would give a height of 0.57, so 1 is the least. A picture that fits keeps its size
  // and still gets a thumbnail file, but does not count as reduced.
  const struct {
    SIZE picture, thumbnail;
    bool reduced;
  } cases[] = {
      {{300, 150}, {128, 64}, true},  {{100, 50}, {100, 50}, false},   {{150, 300}, {64, 128}, true},
      {{129, 129}, {128, 128}, true}, {{128, 128}, {128, 128}, false}, {{900, 4}, {128, 1}, true},
  };
  for (const auto& [size, expected, reduced] : cases) {
    SCOPED_TRACE(testing::Message{} << size.cx << " x " << size.cy);
    const RECT area{200, 200, 200 + size.cx, 200 + size.cy};
    ASSERT_EQ(Finish(area), kFinished);
    const fs::path path = TargetPath().value();
    EXPECT_EQ(path.parent_path(), appData_ / kSendFolder);
    EXPECT_TRUE(std::regex_match(path.filename().string(), std::regex{R"([0-9a-z]{16}\.jpg)"})) << path;
    EXPECT_EQ(IsSkeletonized(), reduced);

    Picture sampled{expected.cx, expected.cy, {}};
    const Picture content = Backdrop::Content(area);
    for (int y = 0; y < expected.cy; ++y) {
      for (int x = 0; x < expected.cx; ++x)
        sampled.pixels.push_back(content.At(x * size.cx / expected.cx, y * size.cy / expected.cy));
    }
    EXPECT_LT(Picture::OfFile(ThumbnailOf(path)).DistanceTo(sampled), 8);
    EXPECT_TRUE(ReadBytes(path).starts_with("\xFF\xD8") && ReadBytes(ThumbnailOf(path)).starts_with("\xFF\xD8"));
  }

  const auto last = TargetPath();
  // The last case was reduced, so the flag was set. A cancelled capture clears it but keeps the
  // path of the finish before.
  EXPECT_EQ(Capture([](CaptureUser& user) { user.Tap(VK_ESCAPE); }), kCancelled);
  EXPECT_EQ(TargetPath(), last);
  EXPECT_FALSE(IsSkeletonized());
}

TEST_F(ScreenCapture, FinishesIntoAFolderNamedOutsideTheCodePage) {
  const fs::path folder = appData_ / L"Данные 사용자";
  fs::create_directory(folder);
  SetAppData(folder);
  ASSERT_EQ(Finish(kArea), kFinished);
  const fs::path path = TargetPath().value();
  EXPECT_EQ(path.parent_path(), folder / kSendFolder);
  EXPECT_LT(Picture::OfFile(path).DistanceTo(Backdrop::Content(kArea)), 4);
  EXPECT_TRUE(fs::exists(ThumbnailOf(path)));
}

TEST_F(ScreenCapture, AFinishThatCannotSaveStillCopiesAndForgetsTheLastPath) {
  const fs::path blocked = appData_ / L"blocked";
  fs::create_directory(blocked);
  WriteBytes(blocked / L"zarn", "a file in the folder's way");
  // Room for the folder, but not for a name in it.
  const fs::path deep = appData_ / std::wstring(MAX_PATH - 38 - appData_.Path().native().size(), L'x');
  // Counted with the separators, this folder has 223 characters and the send folder 244, which
  // Windows can still create. A name of 16 characters with .jpg brings it to 265, past MAX_PATH at
  // 260.
  fs::create_directory(deep);

  for (const fs::path& folder : {blocked, deep, appData_ / L"missing"}) {
    SetAppData(appData_.Path());
    Finish({100, 100, 200, 200});
    ASSERT_TRUE(TargetPath());
    SetAppData(folder);
    EXPECT_EQ(Finish(kArea), kFinished);
    EXPECT_EQ(TargetPath(), std::nullopt) << folder;
    EXPECT_TRUE(Picture::OfClipboard() == Backdrop::Content(kArea));
  }
}

TEST_F(ScreenCapture, OutlivesTheHostsLastReference) {
  const LONG result = Capture([&](CaptureUser& user) {
    // The host lets go while its call to DoScreenCapture is still running, so the running capture
    // must itself keep the control alive until it returns.
    control_.Reset();
    EXPECT_FALSE(ServerIsIdle());
    user.Select(kArea);
    user.DoubleClick(kInside);
  });
  EXPECT_EQ(result, kFinished);
}

TEST_F(ScreenCapture, HandsAQuitMessageOnToTheHost) {
  for (const bool dragging : {false, true}) {
    const LONG result = Capture([&](CaptureUser& user) {
      user.Select(kArea);
      if (dragging) user.PressAt(kInside);
      user.MoveTo({500, 400});
      // The message arrives while the capture is handling messages. The capture has to end as
      // cancelled, release the mouse and enable its owner again, and the message with its code 7
      // must then be in the queue for the host, which would otherwise never learn that it should
      // quit.
      PostQuitMessage(7);
    });
    EXPECT_EQ(result, kCancelled);
    EXPECT_FALSE(GetCapture());
    EXPECT_TRUE(IsWindowEnabled(backdrop_.Window()));
    MSG next{};
    while (PeekMessageW(&next, nullptr, 0, 0, PM_REMOVE) && next.message != WM_QUIT) DispatchMessageW(&next);
    EXPECT_EQ(std::pair(next.message, next.wParam), std::pair(UINT{WM_QUIT}, WPARAM{7}));
    Lift();
  }
}

TEST_F(ScreenCapture, EndsWhenItsOwnerIsDestroyedUnderADrag) {
  const win::Window owner{CreateWindowW(L"STATIC", nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 9, 9, {}, {}, {}, {})};
  const LONG result = CaptureUser::Run(control_.Get(), [&](CaptureUser& user) {
    user.Select(kArea);
    user.PressAt(kInside);
    user.MoveTo({500, 400});
    // Default handling of WM_CLOSE destroys a window, and the windows it owns go with it. It is
    // posted so that it is handled in the middle of the drag.
    PostMessageW(owner, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(result, kCancelled);
  Lift();
}

TEST_F(ScreenCapture, GivesZeroWhenItsWindowCannotBeMade) {
  // A CBT hook that returns nonzero for HCBT_CREATEWND forbids the new window; every other code
  // gets 0 and passes.
  const HOOKPROC refuse = [](int code, WPARAM, LPARAM) WINAPI -> LRESULT { return code == HCBT_CREATEWND; };
  const win::Unique<HHOOK, UnhookWindowsHookEx> hook{SetWindowsHookExW(WH_CBT, refuse, nullptr, GetCurrentThreadId())};
  LONG result = -1;
  EXPECT_EQ(control_->DoScreenCapture(nullptr, &result), S_OK);
  EXPECT_EQ(result, kCancelled);
}

TEST_F(ScreenCapture, LeavesNoGdiObjectOrWindowBehindOnAnyRoad) {
  const auto round = [&] {
    Finish(kArea);
    Capture([](CaptureUser& user) { user.Tap(VK_ESCAPE); });
    Capture([](CaptureUser& user) {
      user.Select(kArea);
      user.Click(CaptureUser::Tool::Brush);
      user.Drag({kInside, {500, 400}});
      user.Click(CaptureUser::Tool::Clipboard);
    });
    Capture([](CaptureUser& user) {
      user.Select(kArea);
      user.Drag({kInside, {500, 400}});
      PostQuitMessage(0);
    });
    PumpMessages();
    ClearClipboard();
    return std::pair{CountGdiObjects(), CountWindows()};
  };
  // The first round may leave things that are made once and kept, so it serves as the baseline.
  // Two more rounds must add nothing to it.
  const auto first = round();
  round();
  EXPECT_EQ(round(), first);
}

}  // namespace
}  // namespace test
