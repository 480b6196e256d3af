/*
 * Waits on this thread without blocking its messages, by dispatching them and testing the
 * condition in turn.
 */
#include "tests/support/wait.h"

#include <windows.h>

namespace test {

void PumpMessages() {
  for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

bool WaitUntil(const std::function<bool()>& condition) {
  constexpr DWORD kPollMs = 5;
  for (const ULONGLONG start = GetTickCount64(); GetTickCount64() - start < kPatienceMs;) {
    PumpMessages();
    if (condition()) return true;
    // Wakes early for new input, and otherwise after 5 ms, since a condition can change without a
    // message.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_ALLINPUT);
  }
  return false;
}

}  // namespace test
