#pragma once

#include <windows.h>

#include <cstdint>
#include <map>

#include "framework/reactor/task.h"

// The wall clock, in milliseconds since 1601.
uint64_t GetUtcMilliseconds() noexcept;

// The timers of a tracker, at most one for each task, in the order in which they are due. The tracker locks it.
class TimerQueue {
 public:
  void Set(const Ref<ITask>& task, DWORD ms, bool once, uint64_t now);
  bool Kill(ITask* task) noexcept;
  // The task of the earliest timer if that is due, else null. A periodic timer is armed again from `now`.
  Ref<ITask> PopExpired(uint64_t now) noexcept;
  // INFINITE if there is no timer.
  DWORD NextDelay(uint64_t now) const noexcept;

 private:
  struct TIMER_ENTRY {
    bool once;
    DWORD interval;
    Ref<ITask> task;
  };
  using Timers = std::multimap<uint64_t, TIMER_ENTRY>;

  Timers timers_;
  std::map<ITask*, Timers::iterator> index_;
};
