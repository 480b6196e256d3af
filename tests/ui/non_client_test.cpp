#include <gtest/gtest.h>

#include <set>

#include "tests/support/input.h"
#include "tests/support/process.h"
#include "tests/support/wait.h"
#include "tests/ui/support/skinned_window.h"
#include "tests/ui/support/user_thread.h"
#include "ui/controls/button.h"
#include "ui/draw/drawing.h"
#include "ui/host_messages.h"
#include "ui/window/ui_wnd.h"

namespace test {
namespace {

using namespace ZarnUI;

constexpr COLORREF kBorder = RGB(40, 90, 160);
constexpr COLORREF kIdle = RGB(200, 215, 235);
constexpr RECT kPlace{100, 100, 400, 250};

// From the window's top-left corner. The frame is 4, 30, 6 and 8 wide.
constexpr POINT kIcon{14, 18};
constexpr POINT kTitle{60, 18};
constexpr POINT kObject{150, 18};
constexpr POINT kDecoration{170, 18};
constexpr POINT kBareCaption{186, 18};
constexpr POINT kHelp{205, 18};
constexpr POINT kMinimize{230, 18};
constexpr POINT kMaximize{255, 18};
constexpr POINT kClose{280, 18};
constexpr POINT kClient{150, 100};

std::string CaptionButton(const std::string& name, int id, POINT center) {
  return "<zarnbutton name='" + name + "' id='" + std::to_string(id) + "' left='" + std::to_string(center.x - 10) +
         R"(' top='8' width='20' height='20' align='RIGHT|TOP'>
              <image state='normal' picfile='idle'/><image state='hot' picfile='green'/><image state='down' picfile='red'/>
            </zarnbutton>)";
}

std::string Frame(const std::string& attributes = "") {
  return "<frame leftwidth='4' topheight='30' rightwidth='6' bottomheight='8' " + attributes + R"(>
            <image name='top' state='all' picfile='border'/><image name='left' state='all' picfile='border'/>
            <image name='right' state='all' picfile='border'/><image name='bottom' state='all' picfile='border'/>
            <zarnstatic name='syswinicon' left='6' top='10' width='16' height='16'/>
            <zarnstatic name='syswintitle' left='28' top='8' width='110' height='20' transparentbk='true'>
              <text state='all' font='font' textcolor='white'/>
            </zarnstatic>
            <zarnstatic id='5' left='142' top='10' width='16' height='16' bkcolor='black'/>
            <zarnstatic left='162' top='10' width='16' height='16' bkcolor='black' notobject='true'/>)" +
         CaptionButton("btnSyshelp", 1, kHelp) + CaptionButton("btnSysmin", 2, kMinimize) +
         CaptionButton("btnSysmax", 3, kMaximize) + CaptionButton("btnSysclose", 4, kClose) + "</frame>";
}

Entries Images() {
  return {{"border", Png(1, 1, kBorder)},
          {"idle", Png(1, 1, kIdle)},
          {"green", Png(1, 1, kGreen)},
          {"red", Png(1, 1, kRed)}};
}

class FramedWindow : public SkinnedWindow {
 public:
  explicit FramedWindow(DWORD style = WS_OVERLAPPEDWINDOW, const std::string& frame = Frame())
      : SkinnedWindow{frame, Images(), {.size{RectWidth(kPlace), RectHeight(kPlace)}, .style = style}} {}

  RECT Rect() const { return WindowRectOf(Hwnd()); }
  POINT At(POINT point) const { return {Rect().left + point.x, Rect().top + point.y}; }
  // Where a caption button is now, which keeps to the right edge.
  POINT ButtonAt(POINT designed) const { return At({designed.x + RectWidth(Rect()) - RectWidth(kPlace), designed.y}); }
  LRESULT HitCode(POINT point) const { return Send(WM_NCHITTEST, At(point)); }
  void Command(UINT command) const { SendMessageW(Hwnd(), WM_SYSCOMMAND, command, 0); }
  bool ShowsMaximized() const { return Find<CZarnButton>(L"btnSysmax").GetCheck(); }
  // Without pumping.
  COLORREF Pixel(POINT point) const {
    return GetPixel(win::WindowDC{Hwnd(), win::WindowDC::Area::Whole}, point.x, point.y);
  }

  RECT WorkArea() const {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(Hwnd(), MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
  }
};

class NonClientArea : public testing::Test {
 protected:
  NonClientArea() { MovePointer({0, 0}); }
  ~NonClientArea() override {
    SetDoubleClickTime(0);
    Lift();
    PumpMessages();
  }

  // However slow the machine.
  static void DoubleClick(POINT at) {
    SetDoubleClickTime(5000);
    Click(at);
    Click(at);
  }
};

TEST_F(NonClientArea, IsExactlyTheFrameAndShowsItAtEverySize) {
  const FramedWindow window;
  EXPECT_EQ(GetWindowLongW(window.Hwnd(), GWL_STYLE) & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
  window.Look().Keep("frame");
  for (const SIZE size : {SIZE{300, 150}, SIZE{420, 210}, SIZE{280, 90}}) {
    window.Resize(size);
    const Picture picture = window.Look();
    EXPECT_EQ(ClientRectOf(window.Hwnd()), (RECT{0, 0, size.cx - 10, size.cy - 38}));
    EXPECT_EQ(picture.At(size.cx - 20, kClose.y), kIdle) << size.cx;
    for (const POINT side : {POINT{3, 50}, POINT{50, 29}, POINT{size.cx - 6, 50}, POINT{50, size.cy - 8}})
      EXPECT_EQ(picture.At(side.x, side.y), kBorder) << size.cx << ": " << side.x << ", " << side.y;
    EXPECT_EQ(picture.At(4, 30), kWhite);
    EXPECT_EQ(picture.At(size.cx - 7, size.cy - 9), kWhite);
  }
}

TEST_F(NonClientArea, FollowsTheWindowsTextIconAndActivationWithoutTheSystemsCaption) {
  FramedWindow window;
  const Picture before = window.Look();
  EXPECT_EQ(SendMessageW(window.Hwnd(), WM_NCACTIVATE, FALSE, 0), TRUE);
  EXPECT_EQ(window.Look(), before);

  EXPECT_EQ(SendMessageW(window.Hwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Another title")), 0);
  EXPECT_EQ(window.Find(L"syswintitle").GetText(), L"Another title");
  const Picture titled = window.Look();
  EXPECT_NE(titled, before);

  SendMessageW(window.Hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(LoadIconW(nullptr, IDI_ERROR)));
  const Picture withIcon = window.Look();
  EXPECT_NE(withIcon, titled);
  EXPECT_EQ(withIcon.Count(kIdle), before.Count(kIdle));
}

TEST_F(NonClientArea, HitCodesFollowTheControlsTheBandsAndTheStyle) {
  constexpr struct {
    POINT point;
    LRESULT usual, withoutCaption, fixedSize;
  } kCases[] = {
      {{4, 30}, HTCLIENT, HTCLIENT, HTCLIENT},
      {kIcon, HTSYSMENU, HTBORDER, HTSYSMENU},
      {kTitle, HTCAPTION, HTBORDER, HTCAPTION},
      {kObject, HTOBJECT, HTOBJECT, HTOBJECT},
      {kDecoration, HTCAPTION, HTBORDER, HTCAPTION},
      {kHelp, HTHELP, HTBORDER, HTHELP},
      {kMinimize, HTMINBUTTON, HTBORDER, HTMINBUTTON},
      {kMaximize, HTMAXBUTTON, HTBORDER, HTMAXBUTTON},
      {kClose, HTCLOSE, HTBORDER, HTCLOSE},
      {{186, 8}, HTCAPTION, HTBORDER, HTCAPTION},
      {{186, 7}, HTTOP, HTBORDER, HTBORDER},
      {{3, 7}, HTTOPLEFT, HTTOPLEFT, HTBORDER},
      {{294, 7}, HTTOPRIGHT, HTTOPRIGHT, HTBORDER},
      {{3, 8}, HTLEFT, HTLEFT, HTBORDER},
      {{294, 141}, HTRIGHT, HTRIGHT, HTBORDER},
      {{3, 142}, HTBOTTOMLEFT, HTBOTTOMLEFT, HTBORDER},
      {{4, 142}, HTBOTTOM, HTBOTTOM, HTBORDER},
      {{294, 142}, HTBOTTOMRIGHT, HTBOTTOMRIGHT, HTBORDER},
  };
  const FramedWindow usual;
  const FramedWindow withoutCaption{WS_POPUP | WS_THICKFRAME};
  const FramedWindow fixedSize{WS_POPUP | WS_CAPTION};
  for (const auto& test : kCases) {
    SCOPED_TRACE(testing::Message{} << test.point.x << ", " << test.point.y);
    EXPECT_EQ(usual.HitCode(test.point), test.usual);
    EXPECT_EQ(withoutCaption.HitCode(test.point), test.withoutCaption);
    EXPECT_EQ(fixedSize.HitCode(test.point), test.fixedSize);
  }
}

TEST_F(NonClientArea, StaysTheSystemsWithoutAVisibleFrame) {
  const HostWindow plain{{.size{300, 150}, .style = WS_OVERLAPPEDWINDOW}};
  for (const std::string& frame : {std::string{}, Frame("visible='false'")}) {
    const FramedWindow window{WS_OVERLAPPEDWINDOW, frame};
    EXPECT_EQ(GetWindowLongW(window.Hwnd(), GWL_STYLE), GetWindowLongW(plain.Hwnd(), GWL_STYLE));
    EXPECT_EQ(ClientRectOf(window.Hwnd()), ClientRectOf(plain.Hwnd()));
    EXPECT_EQ(window.HitCode(kObject), HTCAPTION);
    window.Command(SC_MAXIMIZE);
    EXPECT_TRUE(IsZoomed(window.Hwnd()));
  }
}

TEST_F(NonClientArea, AButtonIsHotWhileThePointerIsOnIt) {
  const FramedWindow window;
  for (const POINT away : {kBareCaption, kMinimize, kClient, POINT{-20, -20}}) {
    MovePointer(window.At(kClose));
    ASSERT_TRUE(WaitUntil([&] { return window.Pixel(kClose) == kGreen; }));
    MovePointer(window.At(away));
    ASSERT_TRUE(WaitUntil([&] { return window.Pixel(kClose) == kIdle; })) << away.x;
  }
}

TEST_F(NonClientArea, TheCloseButtonActsOnlyWhenReleasedOnItself) {
  FramedWindow window;
  const auto shows = [&](COLORREF colour) { return [&window, colour] { return window.Pixel(kClose) == colour; }; };
  const auto pressAndDragOff = [&](UserThread& user, int x) {
    user.MoveTo(window.At({x, kClose.y}));
    Press();
    ASSERT_TRUE(user.Await(shows(kRed)));
    user.MoveTo(window.At(kMinimize));
    ASSERT_TRUE(user.Await(shows(kIdle)));
  };
  UserThread::Run([&](UserThread& user) {
    pressAndDragOff(user, kClose.x - 8);
    Lift();
    ASSERT_TRUE(user.Await([] { return !GetCapture(); }));
    EXPECT_TRUE(IsWindow(window.Hwnd()));
    EXPECT_FALSE(IsIconic(window.Hwnd()));

    pressAndDragOff(user, kClose.x + 8);
    user.MoveTo(window.At(kClose));
    ASSERT_TRUE(user.Await(shows(kRed)));
    Lift();
    EXPECT_TRUE(user.Await([&] { return !IsWindow(window.Hwnd()); }));
  });
}

TEST_F(NonClientArea, APressEndsWithoutEffectWhenItsCaptureControlOrWindowGoes) {
  const std::function<void(FramedWindow&)> interruptions[] = {
      [](FramedWindow&) { ReleaseCapture(); }, [](FramedWindow& window) { DestroyWindow(window.Hwnd()); },
      [](FramedWindow& window) {
        CZarnUIBase& button = window.Find(L"btnSysclose");
        button.GetParent()->DeleteChild(&button);
        Lift();
      }};
  HostWindow bystander{{.corner{500, 100}}};
  for (const auto& interrupt : interruptions) {
    FramedWindow window;
    UserThread::Run([&](UserThread& user) {
      user.MoveTo(window.At(kClose));
      Press();
      ASSERT_TRUE(user.Await([&] { return GetCapture() == window.Hwnd(); }));
      user.Do([&] {
        interrupt(window);
        // Only the outer loop dispatches this.
        PostMessageW(bystander.Hwnd(), WM_APP, 0, 0);
      });
      EXPECT_TRUE(user.Await([&] { return !bystander.Take(WM_APP).empty(); }));
      user.Do([&] { EXPECT_EQ(GetCapture(), nullptr); });
    });
    Lift();
    EXPECT_NE(window.Pixel(kClose), kRed);
    EXPECT_TRUE(window.Take(WM_CLOSE).empty());
  }
}

TEST_F(NonClientArea, APressLeavesTheQuitMessageForTheHostsLoop) {
  FramedWindow window;
  PostQuitMessage(7);
  window.Send(WM_NCLBUTTONDOWN, window.At(kClose), HTCLOSE);
  MSG message{};
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(message.wParam, 7u);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(window.Take(WM_CLOSE).empty());
}

TEST_F(NonClientArea, TheButtonAndTheCaptionMaximiseAndRestore) {
  const FramedWindow window;
  for (const bool byButton : {true, false}) {
    for (const bool maximized : {true, false}) {
      if (byButton)
        Click(window.ButtonAt(kMaximize));
      else
        DoubleClick(window.At(kTitle));
      ASSERT_TRUE(WaitUntil([&] { return window.ShowsMaximized() == maximized; })) << byButton;
      EXPECT_EQ(window.Rect(), maximized ? window.WorkArea() : kPlace);
      EXPECT_FALSE(IsZoomed(window.Hwnd()));
    }
  }
}

TEST_F(NonClientArea, TheMinimiseButtonMinimisesAndOtherControlsTellTheHost) {
  FramedWindow window;
  Click(window.At(kHelp));
  Click(window.At(kObject), Button::Right);
  Click(window.At(kMinimize));
  ASSERT_TRUE(WaitUntil([&] { return IsIconic(window.Hwnd()); }));
  PumpMessages();
  EXPECT_EQ(window.Take(WM_COMMAND), (std::vector<Message>{{WM_COMMAND, 1, 0}, {WM_COMMAND, 2, 0}}));
  const LPARAM onScreen = MAKELPARAM(kPlace.left + kObject.x, kPlace.top + kObject.y);
  EXPECT_EQ(window.Take(kMsgRButtonDown, kMsgRButtonUp),
            (std::vector<Message>{{kMsgRButtonDown, 5, onScreen}, {kMsgRButtonUp, 5, onScreen}}));

  EXPECT_EQ(window.HitCode({}), HTCAPTION);
  window.Send(WM_NCLBUTTONDBLCLK, {}, HTCAPTION);
  EXPECT_EQ(window.Rect(), kPlace);
}

TEST_F(NonClientArea, EveryOrderOfCommandsKeepsTheRectangleToRestoreTo) {
  const std::vector<UINT> kWaysToMaximized[] = {{SC_MAXIMIZE, SC_MAXIMIZE},
                                                {SC_MAXIMIZE, SC_MINIMIZE, SC_RESTORE},
                                                {SC_MAXIMIZE, SC_MINIMIZE, SC_MINIMIZE, SC_RESTORE},
                                                {SC_MAXIMIZE, SC_MINIMIZE, SC_MAXIMIZE},
                                                {SC_MINIMIZE, SC_MAXIMIZE}};
  for (const auto& commands : kWaysToMaximized) {
    SCOPED_TRACE(testing::PrintToString(commands));
    const FramedWindow window;
    for (const UINT command : commands) window.Command(command);
    EXPECT_EQ(window.Rect(), window.WorkArea());
    EXPECT_TRUE(window.ShowsMaximized());
    window.Command(SC_RESTORE);
    EXPECT_EQ(window.Rect(), kPlace);
    EXPECT_FALSE(window.ShowsMaximized());
  }
}

// Wine greys a system menu once more as it shows it, by the window's real style and state, which under a frame say
// nothing. This notes what the menu came with, and puts that back.
class SystemMenuWatch {
 public:
  static constexpr UINT kTaskBarRequest = 0x0313;

  explicit SystemMenuWatch(HostWindow& window) : window_{window} {
    window.onMessage = [this](const Message& message) -> std::optional<LRESULT> {
      if (message.id == WM_INITMENUPOPUP) {
        menu_ = reinterpret_cast<HMENU>(message.wParam);
        greyed.clear();
      }
      for (const UINT command : {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE}) {
        if (message.id == WM_INITMENUPOPUP && (GetMenuState(menu_, command, MF_BYCOMMAND) & MF_GRAYED))
          greyed.insert(command);
        if (message.id == WM_ENTERIDLE)
          EnableMenuItem(menu_, command, greyed.contains(command) ? MF_GRAYED : MF_ENABLED);
      }
      // The default processing would open the menu a second time.
      return message.id == kTaskBarRequest ? std::optional<LRESULT>{0} : std::nullopt;
    };
  }
  ~SystemMenuWatch() { window_.onMessage = nullptr; }

  std::set<UINT> greyed;

 private:
  HostWindow& window_;
  HMENU menu_ = nullptr;
};

TEST_F(NonClientArea, AClickOnTheIconOpensTheSystemMenuWhoseChoiceIsCarriedOut) {
  FramedWindow window;
  SystemMenuWatch watch{window};
  UserThread::Run([&](UserThread& user) {
    constexpr int kRestorePosition = 0;
    constexpr int kMaximizePosition = 4;
    for (const bool maximize : {true, false}) {
      user.Do([&] {
        window.Take(WM_ENTERIDLE);
        Click(window.At(kIcon));
      });
      ASSERT_TRUE(user.Await([&] { return !window.Take(WM_ENTERIDLE).empty(); }));
      ASSERT_TRUE(user.PointAtItem(user.AwaitMenu(), maximize ? kMaximizePosition : kRestorePosition));
      Press();
      Lift();
      ASSERT_TRUE(user.Await([&] { return window.Rect() == (maximize ? window.WorkArea() : kPlace); }));
    }
  });
}

TEST_F(NonClientArea, ADoubleClickOnTheIconClosesInsteadOfOpeningTheMenu) {
  bool closing = false;
  FramedWindow window;
  window.onMessage = [&](const Message& message) {
    closing |= message.id == WM_CLOSE;
    return message.id == WM_CLOSE ? std::optional<LRESULT>{0} : std::nullopt;
  };
  DoubleClick(window.At(kIcon));
  ASSERT_TRUE(WaitUntil([&] { return closing; }));
  EXPECT_FALSE(KillTimer(window.Hwnd(), 50));
}

TEST_F(NonClientArea, TheSystemMenuOffersWhatTheStateAndTheStyleAllow) {
  const struct {
    DWORD without;
    UINT after;
    std::set<UINT> greyed;
    UINT byDefault;
  } kCases[] = {{0, SC_RESTORE, {SC_RESTORE}, SC_CLOSE},
                {WS_MAXIMIZEBOX | WS_MINIMIZEBOX, SC_RESTORE, {SC_RESTORE, SC_MAXIMIZE, SC_MINIMIZE}, SC_CLOSE},
                {0, SC_MAXIMIZE, {SC_SIZE, SC_MOVE, SC_MAXIMIZE}, SC_CLOSE},
                {0, SC_MINIMIZE, {SC_SIZE, SC_MOVE, SC_MINIMIZE}, SC_RESTORE}};
  for (const auto& test : kCases) {
    FramedWindow window{WS_OVERLAPPEDWINDOW & ~test.without};
    window.Command(test.after);
    SystemMenuWatch watch{window};
    PostMessageW(window.Hwnd(), SystemMenuWatch::kTaskBarRequest, 0, MAKELPARAM(200, 200));
    UserThread::Run([&](UserThread& user) {
      const HMENU menu = MenuOf(user.AwaitMenu());
      EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), test.byDefault);
    });
    EXPECT_EQ(watch.greyed, test.greyed);
    EXPECT_EQ(window.Take(SystemMenuWatch::kTaskBarRequest).size(), 1u);

    // Windows sends the choice as a plain command, which counts until a control's notification shows that none came.
    SendMessageW(window.Hwnd(), WM_COMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(window.ShowsMaximized());
    SendMessageW(window.Hwnd(), WM_COMMAND, SC_RESTORE, 1);
    SendMessageW(window.Hwnd(), WM_COMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(window.ShowsMaximized());
  }
  const FramedWindow withoutMenu{WS_POPUP};
  EXPECT_FALSE(CUIWnd::FromHandle(withoutMenu.Hwnd())->ShowSystemMenu({}));
}

TEST_F(NonClientArea, MissingPartsAndZeroSizesAreHarmlessAndNothingLeaks) {
  const auto exercise = [] {
    for (const std::string& frame :
         {Frame(), std::string{"<frame/>"}, std::string{"<frame leftwidth='900' topheight='900' bottomheight='-5'/>"},
          std::string{"<frame topheight='30'><image name='top' state='all' picfile='none'/>"
                      "<zarnstatic name='btnSysmax'/></frame>"}}) {
      const FramedWindow window{WS_OVERLAPPEDWINDOW, frame};
      window.Command(SC_MAXIMIZE);
      window.Command(SC_RESTORE);
      EXPECT_EQ(window.Rect(), kPlace);
      for (const SIZE size : {SIZE{300, 150}, SIZE{0, 0}}) {
        window.Resize(size);
        for (const POINT point : {window.At({1, 1}), POINT{-500, -500}})
          for (const UINT message : {WM_NCHITTEST, WM_NCMOUSEMOVE, WM_NCLBUTTONDOWN, WM_NCRBUTTONDOWN, WM_NCMOUSELEAVE})
            window.Send(message, point, HTCLOSE);
        SendMessageW(window.Hwnd(), WM_NCPAINT, 1, 0);
        PumpMessages();
      }
      EXPECT_TRUE(IsWindow(window.Hwnd()));
    }
  };
  EXPECT_EQ(GdiObjectsLeftBy(exercise), 0);
}

}  // namespace
}  // namespace test
