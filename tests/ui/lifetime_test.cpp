// Controls and controllers that are deleted while their own code runs.
#include "tests/support/process.h"
#include "tests/support/wait.h"
#include "tests/ui/support/skinned_window.h"
#include "ui/controls/static.h"
#include "ui/host_messages.h"
#include "ui/window/subclass_map.h"
#include "ui/window/subclass_wnd.h"

namespace {

using namespace ZarnUI;
using namespace test;

// Inside the 10 by 10 pixels that Counted::In gives a control.
constexpr POINT kInside{5, 5};
constexpr UINT kTimer = 7;
// As milliseconds this is more than 16 minutes, so the ticks that a test sees are the WM_TIMER
// messages it sends itself.
constexpr UINT kNever = 1'000'000;

// A control that counts how many of its kind exist.
struct Counted : CZarnStatic {
  Counted() { ++alive; }
  ~Counted() override { --alive; }

  // The parent owns the control and the pointer returned only borrows it. Skin and host window
  // come from the parent, so the parent must have them already; the timer is set after the host is
  // known.
  static Counted* In(CZarnUIBase& parent) {
    Counted* const control = parent.Adopt(std::make_unique<Counted>());
    control->SetSkin(parent.GetSkin());
    control->SetHostWnd(parent.GetHostWnd());
    control->SetDesignRect(0, 0, 10, 10);
    control->SetRect({0, 0, 10, 10});
    control->SetTimer(kTimer, kNever);
    return control;
  }

  void OnTimer(UINT) override { onTimer(); }

  std::function<void()> onTimer = [] {};
  static inline int alive = 0;
};

void UseThoroughly(const HostWindow& window) {
  for (const UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
                             WM_RBUTTONUP, WM_MOUSEWHEEL, WM_KEYDOWN, WM_SIZE})
    window.Send(message, kInside);
  // Leaves the control, which makes it hear of the mouse going away. The tick and the queued
  // messages come last, when the pointer is already elsewhere.
  window.Send(WM_MOUSEMOVE, {50, 50});
  window.Send(WM_TIMER, {}, kTimer);
  PumpMessages();
}

TEST(Lifetime, TheHostMayEndAControlItsWindowOrTheWholeSkinFromAnyMessage) {
  // The order counts: from kDestroyWindow on, an ending destroys the window, and kDestroySkin then
  // deletes the skin as well.
  enum Ending { kDeleteChild, kPlainDelete, kDeleteAll, kUnsubclass, kDestroyWindow, kDestroySkin, kEndings };
  for (const UINT trigger : {kMsgSkinPainted, kMsgMouseMove, kMsgLButtonDown, kMsgLButtonUp, kMsgLButtonDblClk,
                             kMsgRButtonDown, kMsgMouseLeave, UINT{WM_COMMAND}, UINT{WM_SIZE}, UINT{WM_TIMER}}) {
    for (int ending = 0; ending < kEndings; ++ending) {
      SCOPED_TRACE(testing::Message{} << trigger << ' ' << ending);
      auto skin = std::make_unique<CSkinManager>();
      skin->LoadSkin(SkinPackage(WindowTemplate({200, 100}, "")));
      HostWindow window;
      skin->AttachWindow(window.Hwnd(), 1);
      window.Send(WM_SIZE, {});
      CZarnUIBase& root = *skin->GetRootByHwnd(window.Hwnd());
      Counted* const control = Counted::In(root);

      bool ended = false;
      bool destroyed = false;
      window.onMessage = [&](const Message& message) {
        // The check comes before the flag is set, so WM_NCDESTROY itself passes and a message
        // after it fails the test.
        EXPECT_FALSE(destroyed) << message.id;
        destroyed = message.id == WM_NCDESTROY;
        // The exchange lets the ending run at the first trigger only, even when the ending itself
        // causes the same message again.
        if (message.id != trigger || std::exchange(ended, true)) return std::nullopt;
        if (ending == kDeleteChild) root.DeleteChild(control);
        if (ending == kPlainDelete && root.RemoveChild(control)) delete control;
        if (ending == kDeleteAll) root.DeleteAllChildren();
        if (ending == kUnsubclass) CZarnSubclassWnd::Unsubclass(window.Hwnd());
        if (ending >= kDestroyWindow) DestroyWindow(window.Hwnd());
        if (ending == kDestroySkin) skin.reset();
        // Whichever ending ran, even a plain delete, the control must still exist here, because
        // its own code may be further up the stack. The count falls to 0 once that code has
        // returned.
        EXPECT_EQ(Counted::alive, 1);
        return std::nullopt;
      };
      UseThoroughly(window);
      // A trigger that UseThoroughly does not raise fails here instead of passing untested.
      EXPECT_TRUE(ended);
      EXPECT_EQ(Counted::alive, 0);
      EXPECT_EQ(GetCapture(), nullptr);
      // The same input once more, now that the control, the window or the skin has gone.
      UseThoroughly(window);
      EXPECT_FALSE(KillTimer(window.Hwnd(), kTimer));
      // The handler refers to locals that are destroyed before the window is, so it must not be
      // there when the window closes.
      window.onMessage = nullptr;
    }
  }
}

TEST(Lifetime, ATickPassesOverAControlThatAnEarlierOneDeleted) {
  const SkinnedWindow window{""};
  Counted* const first = Counted::In(window.Root());
  Counted* const second = Counted::In(window.Root());
  int lastTicks = 0;
  // Neither the deleted control nor its child may get the tick that is under way.
  Counted::In(*second)->onTimer = second->onTimer = [] { ADD_FAILURE(); };
  Counted::In(window.Root())->onTimer = [&] { ++lastTicks; };
  first->onTimer = [&] {
    window.Root().DeleteChild(second);
    window.Root().DeleteChild(first);
    // These calls reach a control that is already deleted. Its memory must last until this handler
    // returns, and its claim to the focus must not outlast it.
    first->SetTimer(kTimer, kNever);
    first->SetFocus();
  };
  // The first tick does the deleting and the second runs over what is left; the last control must
  // hear both.
  for (int tick = 0; tick < 2; ++tick) window.Send(WM_TIMER, {}, kTimer);
  EXPECT_EQ(lastTicks, 2);
  EXPECT_EQ(Counted::alive, 1);
  EXPECT_FALSE(window.Root().SetFocus());
  // The controls share one timer id on the window, so it keeps running for the one that remains.
  EXPECT_TRUE(KillTimer(window.Hwnd(), kTimer));
}

TEST(Lifetime, AWindowForgetsAControlThatMovesToAnother) {
  const SkinnedWindow first{""};
  const SkinnedWindow second{""};
  Counted* const outer = Counted::In(first.Root());
  Counted::In(*outer)->SetFocus();
  // The control is moved without being removed first. The focus lies on its child, so the first
  // window has to look below the control that moves.
  second.Root().AddChild(outer);
  EXPECT_FALSE(first.Root().SetFocus());
}

TEST(Lifetime, AWindowForgetsTheDescendantsOfARemovedControl) {
  const SkinnedWindow window{""};
  Counted* const outer = Counted::In(window.Root());
  const Counted* const inner = Counted::In(*outer);
  window.Send(WM_LBUTTONDOWN, kInside);
  ASSERT_TRUE(inner->IsFocus());
  ASSERT_TRUE(window.Root().RemoveChild(outer));
  // RemoveChild hands the control to the caller, who must delete it.
  const std::unique_ptr<CZarnUIBase> kept{outer};
  EXPECT_FALSE(inner->IsFocus());
  // The press went to the inner control, which has left the window, so its release has no
  // receiver.
  window.Send(WM_LBUTTONUP, kInside);
}

TEST(Lifetime, AWindowForgetsADeletedControlThatWasNeverToldOfIt) {
  const SkinnedWindow window{""};
  // Unlike Counted::In, this sets neither skin nor host window, yet the click still reaches the
  // control and the window takes note of it.
  window.Root().Adopt(std::make_unique<CZarnStatic>())->SetRect({0, 0, 10, 10});
  window.Click(kInside);
  window.Root().DeleteAllChildren();
  EXPECT_FALSE(window.Root().SetFocus());
}

TEST(Lifetime, EveryKindOfPaintingGivesBackItsMemoryAndItsGdiObjects) {
  const std::string layers = R"(<image state="all" name="top" picfile="i" rectmargin="1,1,1,1" transparent="true"/>
      <text state="all" font="font" light="true"/><roundrect state="all" alpha="30"/><roundrect state="all"/>
      <line state="all" x2="9"/>)";
  std::string content = layers;
  for (const std::string tag : {"frame", "zarnstatic", "zarnbutton", "zarnprogress", "zarngroupbox"})
    content += '<' + tag + " id='2' text='&lt;blank/>' tooltip='t' autolength='true' width='9' height='9'>" + layers +
               "</" + tag + '>';
  const std::string package =
      SkinPackage(WindowTemplate({200, 100}, content, "shaped='true'"), {{"i", Png(4, 4, kRed)}});
  const auto use = [&](int rounds) {
    while (rounds-- > 0) UseThoroughly(SkinnedWindow{package, 1});
    return std::pair{CountGdiObjects(), HeapBytesInUse()};
  };
  // The first three rounds let one-time allocations happen. Ten more must then end with exactly
  // the same counts, so a loss of one object or byte a round would show.
  const auto before = use(3);
  EXPECT_EQ(use(10), before);
}

}  // namespace
