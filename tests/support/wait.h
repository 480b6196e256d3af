#pragma once

#include <functional>

namespace test {

// Dispatches this thread's pending messages, and with them the COM calls that wait for its apartment.
void PumpMessages();

// Pumps until the condition holds. False if it still does not after a time that only a hang takes.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition);

}  // namespace test
