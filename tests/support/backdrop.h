#pragma once

#include "platform/win/handle.h"
#include "tests/support/picture.h"

namespace test {

// An active window that fills every monitor with known content. Its colours change by one step from pixel to pixel, so
// a misplaced cut shows and JPEG keeps close to them; none of them is near red.
class Backdrop {
 public:
  Backdrop();

  // The virtual screen, in screen coordinates.
  static RECT Area();
  static Picture Content(const RECT& area);

  HWND Window() const { return window_; }
  // Pumps until the screen shows the backdrop and nothing else.
  [[nodiscard]] bool AwaitShown() const;

 private:
  win::Window window_;
};

}  // namespace test
