// Pointer and keyboard input through the system's input queue, in screen coordinates. It reaches a window when that
// window's thread next pumps.
#pragma once

#include <windows.h>

namespace test {

enum class Button { Left, Right };

void MovePointer(POINT to);
void Press(Button button = Button::Left);
void Lift(Button button = Button::Left);
void Click(POINT at, Button button = Button::Left);
void TurnWheel(int notches);

void PressKey(WORD virtualKey);
void LiftKey(WORD virtualKey);
void TapKey(WORD virtualKey);

}  // namespace test
