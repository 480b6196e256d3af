#pragma once

#include <functional>
#include <initializer_list>

#include "interface/zarn_file_control.h"
#include "tests/support/input.h"

namespace test {

// The person in front of a capture, with a real pointer and keyboard.
//
// DoScreenCapture blocks, so the script runs on a fiber of the same thread, which a timer resumes from whatever message
// loop is running. A timer comes only when no input and no painting is left: each action has had its whole effect when
// it returns, and the script may also do what a host does from inside the loop. It must not pump messages itself.
class CaptureUser {
 public:
  using Script = std::function<void(CaptureUser&)>;

  // The middles of the toolbar's buttons, from its left edge.
  enum class Tool { Brush = 25, Undo = 75, Save = 104, Clipboard = 132, Exit = 167, Finish = 214 };

  // Runs one capture and returns its result. The test fails if the script does not end it.
  static LONG Run(IScreenCapture* control, const Script& script);
  // The same, for a capture that `capture` runs in whatever way a host would.
  static void Run(const std::function<void()>& capture, const Script& script);

  void MoveTo(POINT to);
  void PressAt(POINT at);
  void Lift();
  // Presses at the first point, and lifts at the last.
  void Drag(std::initializer_list<POINT> path);
  // Drags out exactly these pixels.
  void Select(const RECT& area);
  // Two clicks are never a double click, however fast the machine, and DoubleClick is one however slow.
  void Click(POINT at, Button button = Button::Left);
  void DoubleClick(POINT at);
  void Click(Tool tool);
  void Tap(WORD virtualKey);
  // Answers the file dialog, once it is there.
  void EnterFileName(const wchar_t* path);

  // Lets the capture run until it has nothing left to do.
  void Settle();
  // Lets it run until the condition holds. False if it still does not when patience runs out.
  [[nodiscard]] bool Await(const std::function<bool()>& condition);

  HWND Dialog() const { return dialog_; }
  // These two are null unless they are shown.
  HWND Toolbar() const;
  HWND FileDialog() const;
  // Waits for a dialog with a caption that the window owns, such as the file dialog or its question.
  HWND AwaitPrompt(HWND owner);

 private:
  explicit CaptureUser(const Script& script) : script_{script} {}

  static void CALLBACK Play(void* self);
  static void CALLBACK OnIdle(HWND, UINT, UINT_PTR, DWORD);
  void Resume();

  const Script& script_;
  void* hostFiber_ = nullptr;
  void* scriptFiber_ = nullptr;
  UINT_PTR timer_ = 0;
  HWND dialog_ = nullptr;
  bool scriptDone_ = false;
};

}  // namespace test
