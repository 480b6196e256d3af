#pragma once

#include <windows.h>

#include <functional>

#include "platform/win/handle.h"

namespace test {

// The person at the pointer while this thread may be in a modal loop that dispatches nothing, not even timers. The
// script runs on a thread of its own, and reaches the windows' thread by sent messages, which every loop answers.
class UserThread {
 public:
  // Pumps until the script has ended.
  static void Run(const std::function<void(UserThread&)>& script);

  // Both call the function on the windows' thread.
  void Do(const std::function<void()>& action) const;
  // False if the condition still does not hold when patience runs out.
  [[nodiscard]] bool Await(const std::function<bool()>& condition) const;
  // Moves the pointer from the windows' thread, so that the move keeps its order with what that thread is doing.
  void MoveTo(POINT to) const;
  // Waits for a popup menu other than `known` to be shown, and returns its window; null if none comes.
  HWND AwaitMenu(HWND known = nullptr) const;
  // Moves the pointer onto an item of a shown popup menu, and waits until it is highlighted.
  [[nodiscard]] bool PointAtItem(HWND menuWindow, int position) const;

 private:
  UserThread();

  win::Window window_;
};

HMENU MenuOf(HWND menuWindow);

}  // namespace test
