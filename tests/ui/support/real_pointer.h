#pragma once

#include "tests/support/input.h"
#include "tests/support/wait.h"
#include "tests/ui/support/skinned_window.h"

namespace test {

// The system's pointer over one window, in its client coordinates. Each step returns when the window has handled it.
class RealPointer {
 public:
  explicit RealPointer(HostWindow& window) : window_{window} { SetForegroundWindow(window.Hwnd()); }
  RealPointer(const RealPointer&) = delete;
  RealPointer& operator=(const RealPointer&) = delete;
  // Out of the next window's way.
  ~RealPointer() { MovePointer({}); }

  void MoveTo(POINT point) const {
    const Message arrival{WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y)};
    window_.Take(arrival.id);
    MovePointer(window_.OnScreen(point));
    EXPECT_TRUE(WaitUntil([&] {
      const std::vector<Message> moves = window_.Take(arrival.id);
      return !moves.empty() && moves.back().lParam == arrival.lParam;
    }));
  }

  void PressAt(POINT point) const {
    MoveTo(point);
    Await(WM_LBUTTONDOWN, Press);
  }

  void Release() const { Await(WM_LBUTTONUP, Lift); }

 private:
  void Await(UINT message, void (*act)(Button)) const {
    window_.Take(message);
    act(Button::Left);
    EXPECT_TRUE(WaitUntil([&] { return !window_.Take(message).empty(); }));
  }

  HostWindow& window_;
};

}  // namespace test
