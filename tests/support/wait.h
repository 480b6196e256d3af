#pragma once

#include <functional>

namespace test {

// A time that only a hang takes.
inline constexpr unsigned kPatienceMs = 60'000;

// Dispatches this thread's pending messages, and with them the COM calls that wait for its apartment.
void PumpMessages();

// Pumps until the condition holds. False if it still does not when patience runs out.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition);

}  // namespace test
