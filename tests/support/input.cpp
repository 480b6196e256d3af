#include "tests/support/input.h"

namespace test {
namespace {

void SendPointer(DWORD flags, POINT at = {}, DWORD data = 0) {
  INPUT input{.type = INPUT_MOUSE, .mi = {at.x, at.y, data, flags, 0, 0}};
  SendInput(1, &input, sizeof input);
}

void SendKey(WORD virtualKey, DWORD flags) {
  INPUT input{.type = INPUT_KEYBOARD, .ki = {virtualKey, 0, flags, 0, 0}};
  SendInput(1, &input, sizeof input);
}

// Absolute positions count in 65,536ths of the virtual screen, from its corner, which need not be the primary
// monitor's. Aiming at the pixel's middle keeps rounding out of it.
LONG Normalise(LONG pixel, int originMetric, int sizeMetric) {
  return MulDiv(2 * (pixel - GetSystemMetrics(originMetric)) + 1, 0x8000, GetSystemMetrics(sizeMetric));
}

}  // namespace

void MovePointer(POINT to) {
  SendPointer(
      MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK,
      {Normalise(to.x, SM_XVIRTUALSCREEN, SM_CXVIRTUALSCREEN), Normalise(to.y, SM_YVIRTUALSCREEN, SM_CYVIRTUALSCREEN)});
}

void Press(Button button) { SendPointer(button == Button::Left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN); }

void Lift(Button button) { SendPointer(button == Button::Left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP); }

void Click(POINT at, Button button) {
  MovePointer(at);
  Press(button);
  Lift(button);
}

void TurnWheel(int notches) { SendPointer(MOUSEEVENTF_WHEEL, {}, static_cast<DWORD>(notches * WHEEL_DELTA)); }

void PressKey(WORD virtualKey) { SendKey(virtualKey, 0); }

void LiftKey(WORD virtualKey) { SendKey(virtualKey, KEYEVENTF_KEYUP); }

void TapKey(WORD virtualKey) {
  PressKey(virtualKey);
  LiftKey(virtualKey);
}

}  // namespace test
