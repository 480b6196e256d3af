// Subclassing, and how the controller routes messages to controls and to the host.
#include <windows.h>

#include <commctrl.h>

#include "tests/support/input.h"
#include "tests/support/wait.h"
#include "tests/ui/support/real_pointer.h"
#include "tests/ui/support/skinned_window.h"
#include "tests/ui/support/user_thread.h"
#include "ui/controls/button.h"
#include "ui/host_messages.h"
#include "ui/window/subclass_map.h"
#include "ui/window/ui_wnd.h"

namespace {

using namespace ZarnUI;
using namespace test;
using Messages = std::vector<Message>;

// The label's id is 65536 + 4, which does not fit in the low word of a WM_COMMAND. The cursor of
// "b" names none that exists, for the fallback to the arrow.
constexpr char kButtons[] = R"(
    <zarnbutton id="1" name="a" left="0" top="0" width="20" height="20" cursor="hand"/>
    <zarnbutton id="2" name="b" left="20" top="0" width="20" height="20" cursor="unknown"/>
    <zarnbutton id="3" name="off" left="40" top="0" width="20" height="20" enable="false"/>
    <zarnstatic id="65540" name="label" left="60" top="0" width="20" height="20"/>)";
constexpr POINT kA{5, 6};
constexpr POINT kB{25, 6};
constexpr POINT kOff{45, 6};
constexpr POINT kLabel{65, 6};

// Where kButtons has "a" and "b": white, but green while hot, red while down and blue while disabled.
constexpr char kShadedButtons[] = R"(
    <zarnbutton id="1" name="a" left="0" top="0" width="20" height="20" transparentbk="true">
      <image state="hot" picfile="green"/><image state="down" picfile="red"/><image state="disable" picfile="blue"/>
    </zarnbutton>
    <zarnbutton id="2" name="b" left="20" top="0" width="20" height="20" transparentbk="true">
      <image state="hot" picfile="green"/><image state="down" picfile="red"/><image state="disable" picfile="blue"/>
    </zarnbutton>)";

Entries Shades() { return {{"green", Png(4, 4, kGreen)}, {"red", Png(4, 4, kRed)}, {"blue", Png(4, 4, kBlue)}}; }

COLORREF ShadeAt(const HostWindow& window, POINT point) { return window.Look().At(point.x, point.y); }

// What the host is expected to get from a control: its id in wParam and the point in lParam.
// Negative coordinates are kept as 16-bit words, so {-9, -9} can be compared too.
Message From(WPARAM id, UINT message, POINT point) { return {message, id, MAKELPARAM(point.x, point.y)}; }

LONG_PTR ProcedureOf(const HostWindow& window) { return GetWindowLongPtrW(window.Hwnd(), GWLP_WNDPROC); }

// Asks the tooltip control itself, with the host window and the control's id as the key.
// FindWindowW gives the first top-level tooltip window, which has to be the skin's.
RECT ToolArea(const HostWindow& window, UINT id) {
  TOOLINFOW tool;
  CSDKToolTipCtrl::FillToolInfo(&tool, window.Hwnd(), id);
  SendMessageW(FindWindowW(TOOLTIPS_CLASSW, nullptr), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool));
  return tool.rect;
}

// Records wheel deltas, keys and timer ids in one list, in the order of their arrival, so a test
// can compare what came and in which order. The overrides do not call the base class.
struct Probe : CZarnUIBase {
  static Probe& In(const SkinnedWindow& window) {
    // Does not come from markup, so it is given the skin and the host window here. The root owns
    // it, and the reference holds as long as the root keeps it.
    Probe& probe = *window.Root().Adopt(std::make_unique<Probe>());
    probe.SetSkin(window.Root().GetSkin());
    probe.SetHostWnd(window.Hwnd());
    return probe;
  }

  void OnMouseWheel(UINT, WheelDelta delta, POINT) override { seen.push_back(delta); }
  void OnKeyDown(WPARAM key, LPARAM) override { seen.push_back(key); }
  void OnTimer(UINT id) override { seen.push_back(id); }

  std::vector<UINT> seen;
};

TEST(Subclassing, PassesMessagesOnUnchangedEvenAfterANestedOne) {
  struct Nesting : CZarnSubclassWnd {
    // Sends a second message while the first is being handled, then hands over to the default of
    // another handler. That one passes on the message in hand, which must be the scroll with 5 and
    // 6 again and not the nested 3 and 4.
    LRESULT OnHScroll(WPARAM, LPARAM) override {
      SendMessageW(hwnd_, WM_APP, 3, 4);
      return OnDestroy();
    }
  };
  HostWindow window;
  window.onMessage = [](const Message& message) {
    return message.id == WM_APP || message.id == WM_HSCROLL ? std::optional<LRESULT>{42} : std::nullopt;
  };
  (new Nesting)->Subclass(window.Hwnd(), 0);
  EXPECT_EQ(SendMessageW(window.Hwnd(), WM_APP, 1, 2), 42);
  // The host answers the scroll with 42, but the result is that of OnDestroy, which is 0.
  EXPECT_EQ(SendMessageW(window.Hwnd(), WM_HSCROLL, 5, 6), 0);
  EXPECT_EQ(window.Take(WM_APP), (Messages{{WM_APP, 1, 2}, {WM_APP, 3, 4}}));
  EXPECT_EQ(window.Take(WM_HSCROLL), (Messages{{WM_HSCROLL, 5, 6}}));
  EXPECT_FALSE(CUIWnd::FromHandle(window.Hwnd()));

  DestroyWindow(window.Hwnd());
  EXPECT_EQ(window.Take(WM_NCDESTROY).size(), 1u);
  EXPECT_FALSE(GetSubclassWndMap().Find(window.Hwnd()));
}

TEST(Subclassing, AWindowIsAttachedOnceAndGetsItsProcedureBack) {
  CSkinManager skin;
  skin.LoadSkin(SkinPackage("<zarnwnd id='-1'/>"));
  const HostWindow window;
  const LONG_PTR own = ProcedureOf(window);
  // The skin has a template for -1 and none for 1, so the window must be left with its own
  // procedure.
  skin.AttachWindow(window.Hwnd(), 1);
  EXPECT_FALSE(GetSubclassWndMap().Find(window.Hwnd()));
  EXPECT_EQ(ProcedureOf(window), own);

  skin.AttachWindow(window.Hwnd(), -1);
  const CZarnUIBase* const root = skin.GetRootByHwnd(window.Hwnd());
  // Attaching again must keep the root that is there. A new one would invalidate pointers to its
  // controls.
  skin.AttachWindow(window.Hwnd(), -1);
  EXPECT_TRUE(root && root == skin.GetRootByHwnd(window.Hwnd()));

  // Empties the update region first, so that the check at the end sees the repaint that the
  // removal of the skin asks for.
  PumpMessages();
  GetSubclassWndMap().Clear();
  EXPECT_EQ(ProcedureOf(window), own);
  EXPECT_TRUE(GetUpdateRect(window.Hwnd(), nullptr, FALSE));
}

TEST(Controller, TellsTheHostWhatHappensToEnabledControls) {
  SkinnedWindow window{kButtons};
  // Passes from "a" over the disabled button to "b". Leaving "a" is told with the point on the
  // disabled button, which itself tells nothing.
  for (const POINT point : {kA, kOff, kB}) window.Send(WM_MOUSEMOVE, point);
  for (const POINT point : {kOff, kB})
    for (UINT message = WM_LBUTTONDOWN; message <= WM_RBUTTONDBLCLK; ++message) window.Send(message, point);
  // Brings no message from "b". The single hover in the list, 7901, is from the direct call on "a"
  // below, and it stands last for that reason.
  window.Send(WM_MOUSEHOVER, kB);
  window.Send(WM_MOUSELEAVE, {});
  window.Find(L"a").OnMouseHover(0, kA);
  EXPECT_EQ(window.Take(kMsgLButtonDown, kMsgMouseLeave),
            (Messages{From(1, 7900, kA), From(1, 7902, kOff), From(2, 7900, kB), From(2, 7894, kB), From(2, 7895, kB),
                      From(2, 7896, kB), From(2, 7897, kB), From(2, 7898, kB), From(2, 7899, kB), From(2, 7902, {}),
                      From(1, 7901, kA)}));
  // Six kinds of button message at two points: the host still gets the raw ones, even those over
  // the disabled button.
  EXPECT_EQ(window.Take(WM_LBUTTONDOWN, WM_RBUTTONDBLCLK).size(), 12u);
}

TEST(Controller, APressedControlKeepsThePointerAndClicksOnlyWhenReleasedOverIt) {
  SkinnedWindow window{kButtons};
  const CZarnUIBase& a = window.Find(L"a");
  // Releases over the other button first, then over the pressed one. The second round also shows
  // that the first has left nothing behind that would stop a click.
  for (const POINT release : {kB, kA}) {
    window.Send(WM_MOUSEMOVE, kA);
    window.Send(WM_LBUTTONDOWN, kA);
    EXPECT_EQ(GetCapture(), window.Hwnd());
    // Drops the move from before the press, so that the next check sees just the two outside the
    // button. Both are told by "a", even the one over "b".
    window.Take(kMsgMouseMove);
    for (const POINT point : {kB, POINT{-9, -9}}) window.Send(WM_MOUSEMOVE, point);
    EXPECT_EQ(window.Take(kMsgMouseMove), (Messages{From(1, kMsgMouseMove, kB), From(1, kMsgMouseMove, {-9, -9})}));
    // The button looks released while the pointer is away and pressed again when it returns, but
    // the press goes on all the while.
    EXPECT_FALSE(a.HasState(kStateDown));
    window.Send(WM_MOUSEMOVE, kA);
    EXPECT_EQ(a.GetState(), kStateDown | kStateMoving | kStateUnchecked);

    window.Send(WM_LBUTTONUP, release);
    // The click is posted, not sent, so it arrives with the next pump.
    PumpMessages();
    EXPECT_FALSE(GetCapture() || a.HasState(kStateDown));
    EXPECT_EQ(window.Take(kMsgLButtonUp), Messages{From(1, kMsgLButtonUp, release)});
    EXPECT_EQ(window.Take(WM_COMMAND).size(), release.x == kA.x ? 1u : 0u);
  }
}

// Three ways to lose the capture in the middle of a press, each with a real pointer. The script
// has its own thread because the message box keeps the windows' thread inside the host's answer to
// the press. After each, the pointer moves to "b", which becomes hot only if "a" has let go.
TEST(Controller, APressEndsWithoutAClickOnceTheWindowLosesTheCapture) {
  HostWindow bystander{{.corner{400, 100}}};
  const struct {
    const char* name;
    UINT answered;  // What the host handles on its own: the press, with a message box, or the cancel, without default.
    std::function<void(UserThread&, SkinnedWindow&)> interrupt;
  } cases[] = {
      {"message-box", kMsgLButtonDown,
       [](UserThread& user, SkinnedWindow&) {
         HWND box = nullptr;
         // The box belongs to the windows' thread, which is in its modal loop, so the search is
         // done there through Await.
         ASSERT_TRUE(user.Await([&] { return (box = FindWindowW(WC_DIALOG, L"Host")) && IsWindowVisible(box); }));
         Lift();
         TapKey(VK_RETURN);
         EXPECT_TRUE(user.Await([&] { return !IsWindow(box); }));
       }},
      {"other-window", 0,
       [&](UserThread& user, SkinnedWindow&) {
         // The capture belongs to a thread, so it has to be taken, and later given back, on the
         // one that owns the windows.
         user.Do([&] { SetCapture(bystander.Hwnd()); });
         Lift();
         // The release must have reached the bystander before the capture is dropped, or it could
         // go to the window under the pointer.
         EXPECT_TRUE(user.Await([&] { return !bystander.Take(WM_LBUTTONUP).empty(); }));
         user.Do([] { ReleaseCapture(); });
       }},
      {"cancel-mode", WM_CANCELMODE,
       [](UserThread& user, SkinnedWindow& window) {
         // The host answers this with 0, so DefWindowProcW does not get to release the capture.
         // The controller has to end the press by itself.
         user.Do([&] { SendMessageW(window.Hwnd(), WM_CANCELMODE, 0, 0); });
         Lift();
         EXPECT_TRUE(user.Await([&] { return !window.Take(WM_LBUTTONUP).empty(); }));
       }},
  };
  for (const auto& test : cases) {
    SkinnedWindow window{kShadedButtons, Shades()};
    window.onMessage = [&](const Message& message) -> std::optional<LRESULT> {
      if (message.id != test.answered) return std::nullopt;
      if (message.id == kMsgLButtonDown) MessageBoxW(window.Hwnd(), L"", L"Host", MB_OK);
      return 0;
    };
    // Makes a condition for Await. The name is copied, since the inner function outlives the call
    // that made it.
    const auto isHot = [&](const wchar_t* name) { return [&, name] { return window.Find(name).HasState(kStateHot); }; };
    UserThread::Run([&](UserThread& user) {
      user.MoveTo(window.OnScreen(kA));
      ASSERT_TRUE(user.Await(isHot(L"a")));
      Press();
      ASSERT_TRUE(user.Await([&] { return !window.Take(kMsgLButtonDown).empty(); }));
      test.interrupt(user, window);
      user.MoveTo(window.OnScreen(kB));
      EXPECT_TRUE(user.Await(isHot(L"b"))) << test.name;
    });
    window.Look().Keep(std::string{"press-lost-to-"} + test.name);
    // White means neither hot nor down: a press that was still on would leave red, and a pointer
    // still held by "a" would leave green.
    EXPECT_EQ(ShadeAt(window, kA), kWhite) << test.name;
    EXPECT_EQ(ShadeAt(window, kB), kGreen) << test.name;
    EXPECT_TRUE(window.Take(WM_COMMAND).empty()) << test.name;
  }
}

TEST(Controller, APressGoesOnWhenTheHostTakesTheCaptureForTheSameWindow) {
  SkinnedWindow window{kButtons};
  window.onMessage = [&](const Message& message) {
    // Comes while the controller is telling the host of the press. The capture stays with the same
    // window, so this is no loss and the release must still give one click.
    if (message.id == kMsgLButtonDown) SetCapture(window.Hwnd());
    return std::optional<LRESULT>{};
  };
  const RealPointer pointer{window};
  pointer.PressAt(kA);
  pointer.Release();
  PumpMessages();
  EXPECT_EQ(window.Take(WM_COMMAND).size(), 1u);
}

// The skin is taken off from within the host's answer to the press, so the controller ends while
// its own handling is still under way. In the second round the pressed control is gone even before
// that. Either way the window must not keep the capture.
TEST(Controller, GivesBackTheCaptureOfAPressWhenTheSkinEndsWhetherOrNotThePressedControlIsThere) {
  for (const bool deletesTheControl : {false, true}) {
    SkinnedWindow window{kButtons};
    CZarnUIBase& a = window.Find(L"a");
    window.onMessage = [&](const Message& message) {
      if (message.id != kMsgLButtonDown) return std::optional<LRESULT>{};
      if (deletesTheControl) window.Root().DeleteChild(&a);
      CZarnSubclassWnd::Unsubclass(window.Hwnd());
      return std::optional<LRESULT>{0};
    };
    const RealPointer pointer{window};
    pointer.PressAt(kA);
    pointer.Release();
    EXPECT_NE(GetCapture(), window.Hwnd()) << deletesTheControl;
  }
}

TEST(Controller, KeysAndTheWheelGoToTheFocusAndNeverToTheHost) {
  SkinnedWindow window{kButtons};
  Probe& probe = Probe::In(window);
  // One key and one wheel step down. The delta of -120 is recorded as a 16-bit word: 65536 - 120 =
  // 65416.
  const auto type = [&] {
    SendMessageW(window.Hwnd(), WM_KEYDOWN, 'K', 0);
    SendMessageW(window.Hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  };
  type();
  window.Click(kA);
  window.Click(kOff);
  // SetFocus returns the control that had the focus. It is still "a", so the click on the disabled
  // button has not taken it.
  EXPECT_EQ(probe.SetFocus(), &window.Find(L"a"));
  type();
  probe.SetEnabled(false);
  type();
  // Nothing from the first round, before the probe had the focus; the key and the wheel from the
  // second; from the third, with the probe disabled, just the key.
  EXPECT_EQ(probe.seen, (std::vector<UINT>{'K', 65416, 'K'}));
  EXPECT_TRUE(window.Take(WM_KEYDOWN).empty() && window.Take(WM_MOUSEWHEEL).empty());
}

TEST(Controller, ATickReachesEveryRegistrationOfTheSkinAndThenTheHost) {
  SkinnedWindow window{""};
  HostWindow other;
  window.Skin().AttachWindow(other.Hwnd(), 1);
  Probe& probe = Probe::In(window);
  // The period is long enough that no real tick comes, so the ticks are those sent below. Id 7 is
  // registered twice.
  for (const UINT id : {7, 7, 8, 50}) probe.SetTimer(id, 1'000'000);
  // Sent to the other window of the skin, while the probe lives in the first.
  const auto tick = [&](UINT id) { SendMessageW(other.Hwnd(), WM_TIMER, id, 0); };
  tick(7);
  probe.KillTimer(7);
  tick(7);
  tick(50);
  // The first tick counts twice. KillTimer takes away one of the two registrations, so the next
  // counts once. Id 50 reaches neither the probe, though it is registered, nor the host, which
  // sees the two ticks of 7.
  EXPECT_EQ(std::exchange(probe.seen, {}), (std::vector<UINT>{7, 7, 7}));
  EXPECT_EQ(other.Take(WM_TIMER).size(), 2u);

  probe.SetTimer(9, 1);
  EXPECT_TRUE(WaitUntil([&] { return !probe.seen.empty(); }));
}

TEST(Controller, ShowsTheCursorOfTheControlUnderThePointer) {
  SkinnedWindow window{kButtons};
  for (const auto& [point, cursor] : {std::pair{kA, IDC_HAND}, {kB, IDC_ARROW}}) {
    MovePointer(window.OnScreen(point));
    EXPECT_TRUE(WaitUntil([&, id = cursor] { return GetCursor() == LoadCursorW(nullptr, id); }));
  }
  // Drops what the earlier moves brought, so that the message awaited below belongs to the move
  // onto the disabled button.
  window.Take(WM_SETCURSOR);
  MovePointer(window.OnScreen(kOff));
  EXPECT_TRUE(WaitUntil([&] { return !window.Take(WM_SETCURSOR).empty(); }));
  MovePointer({});
}

TEST(Controller, LaysOutAgainOnEverySizeAndGivesTheMinimum) {
  const std::string content = R"(<zarnstatic left="10" width="180" height="20" align="LEFT|TOP|RIGHT">
      <zarnstatic name="end" left="170" width="10" height="20" align="TOP|RIGHT"/></zarnstatic>)";
  const SkinnedWindow window{SkinPackage(WindowTemplate({200, 100}, content, "minwidth='30' minheight='40'")), 1};
  window.Resize({300, 100});
  // The outer static keeps its margins of 10 and grows from 180 to 280, up to 290. The inner one
  // stays at its right edge, with its width of 10. Rectangles are in window coordinates, not
  // relative to the parent.
  EXPECT_EQ(window.Find(L"end").GetRect(), (RECT{280, 0, 290, 20}));
  MINMAXINFO limits{};
  SendMessageW(window.Hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_TRUE(limits.ptMinTrackSize.x == 30 && limits.ptMinTrackSize.y == 40);
}

TEST(Controller, KeepsOneToolForEachVisibleControlWithATooltip) {
  const SkinnedWindow window{kButtons};
  const HWND tip = FindWindowW(TOOLTIPS_CLASSW, nullptr);
  const auto tools = [&] { return SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0); };
  CZarnUIBase& a = window.Find(L"a");
  a.SetTooltip(L"one");
  a.SetRect({1, 2, 3, 4});
  EXPECT_EQ(tools(), 1);
  EXPECT_EQ(ToolArea(window, 1), a.GetRect());

  // Hiding the root hides "a" with it, so its tool has to go although "a" itself was not touched,
  // and to return with the root.
  window.Root().SetVisible(false);
  EXPECT_EQ(tools(), 0);
  window.Root().SetVisible(true);
  EXPECT_EQ(tools(), 1);

  window.Root().SetID(0);
  // The second text must replace the first. A tool added for each would make three with that of
  // "a".
  for (const wchar_t* text : {L"whole", L"window"}) window.Root().SetTooltip(text);
  EXPECT_EQ(tools(), 2);
}

TEST(Static, WithAutolengthHasItsToolOverAllOfItsText) {
  const SkinnedWindow window{R"(<zarnstatic id="1" name="label" tooltip="tip" autolength="true" width="5" height="20">
      <text state="all" font="font"/></zarnstatic>)"};
  CZarnUIBase& label = window.Find(L"label");
  // The text is set after the window was built, so the tool has to follow the new rectangle and
  // not keep the one from the start.
  label.SetText(L"longer");
  EXPECT_EQ(ToolArea(window, 1), label.GetRect());
}

TEST(Button, AClickChecksByTypeAndGroupBeforeItIsPosted) {
  std::string content;
  const char* const buttons[] = {"type='radio' group='1'", "type='radio' group='1'", "type='check' group='1'",
                                 "type='radio' group='2'", "type='radio'",           "group='1'"};
  // Each button is one pixel high and lies at the height of its id, so the digit that starts an
  // expected string is also where to click.
  for (size_t i = 0; i < std::size(buttons); ++i)
    content += "<zarnbutton id='" + std::to_string(i) + "' top='" + std::to_string(i) + "' width='9' height='1' " +
               buttons[i] + "/>";
  SkinnedWindow window{content};
  std::string checks;
  window.onMessage = [&](const Message& message) {
    if (message.id != WM_COMMAND) return std::nullopt;
    // Noted when the command arrives, so a check that changed later would be missed. The marks
    // stand in the order of the ids.
    checks = std::to_string(message.wParam) + ':';
    for (CZarnUIBase* child : window.Root().Children())
      checks += static_cast<CZarnButton*>(child)->GetCheck() ? 'x' : '-';
    return std::nullopt;
  };
  // Button 2 toggles and leaves the radio buttons of its group alone. Button 1 clears 0, but
  // neither 2 nor 3 of the other group, and stays checked on a second click. Button 4, a radio
  // button without a group, and 5, without a type, do not get checked.
  for (const std::string expected :
       {"0:x-----", "2:x-x---", "2:x-----", "2:x-x---", "3:x-xx--", "1:-x-x--", "1:-x-x--", "4:-x-x--", "5:-x-x--"}) {
    window.Click({1, expected[0] - '0'});
    EXPECT_EQ(checks, expected);
  }
}

TEST(Button, DisabledByItsStateNeitherPressesNorClicks) {
  SkinnedWindow window{kShadedButtons, Shades()};
  CZarnUIBase& a = window.Find(L"a");
  // Sets the state bit directly and not through SetEnabled, so input has to respect the bit as
  // well.
  a.SetState(kStateDisabled);
  a.Invalidate();
  const RealPointer pointer{window};
  // A press can end away from the button or on it, and both ways must leave the disabled state in
  // place.
  for (const bool releasedElsewhere : {true, false}) {
    pointer.PressAt(kA);
    window.Look().Keep("button-disabled-pressed");
    EXPECT_EQ(ShadeAt(window, kA), kBlue);
    if (releasedElsewhere) pointer.MoveTo(kB);
    pointer.Release();
    EXPECT_TRUE(a.HasState(kStateDisabled)) << releasedElsewhere;
  }
  EXPECT_EQ(ShadeAt(window, kA), kBlue);
  EXPECT_TRUE(window.Take(kMsgLButtonDown, kMsgLButtonUp).empty());
  EXPECT_TRUE(window.Take(WM_COMMAND).empty());
}

TEST(Static, PostsClicksAndDoubleClicksWithTheLowWordOfItsId) {
  SkinnedWindow window{kButtons};
  window.Click(kLabel);
  window.Send(WM_LBUTTONDBLCLK, kLabel);
  window.Send(WM_LBUTTONDBLCLK, kA);
  window.Send(WM_LBUTTONDOWN, kLabel);
  window.Send(WM_LBUTTONUP, kA);
  window.Click(kOff);
  // The id 65540 becomes 4. The click has 0 in the high word and the double click STN_DBLCLK. The
  // double click on a button, the press released over "a" and the click on the disabled button
  // post nothing.
  EXPECT_EQ(window.Take(WM_COMMAND), (Messages{{WM_COMMAND, 4, 0}, {WM_COMMAND, MAKEWPARAM(4, STN_DBLCLK), 0}}));
}

}  // namespace
