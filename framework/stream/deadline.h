#pragma once

#include <windows.h>

#include <algorithm>

#include "framework/stream/stream.h"

// A time-out that runs from a tick count. Only elapsed times are compared, because the tick count wraps.
struct Deadline {
  int timeout = kNoTimeout;
  DWORD startTick = GetTickCount();

  bool IsSet() const noexcept { return timeout != kNoTimeout; }

  bool HasPassed(DWORD now) const noexcept { return IsSet() && now - startTick > static_cast<DWORD>(timeout); }

  // INFINITE if there is no time-out. `now` may have been read just before the start.
  DWORD TimeLeft(DWORD now) const noexcept {
    if (!IsSet()) return INFINITE;
    const int64_t elapsed = static_cast<int32_t>(now - startTick);
    return static_cast<DWORD>(std::max<int64_t>(timeout - elapsed, 0));
  }
};
