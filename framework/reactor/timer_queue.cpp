#include "framework/reactor/timer_queue.h"

#include <algorithm>

uint64_t GetUtcMilliseconds() noexcept {
  constexpr uint64_t kTicksPerMs = 10'000;
  SYSTEMTIME now;
  FILETIME ticks{};
  GetSystemTime(&now);
  SystemTimeToFileTime(&now, &ticks);
  return (uint64_t{ticks.dwHighDateTime} << 32 | ticks.dwLowDateTime) / kTicksPerMs;
}

void TimerQueue::Set(const Ref<ITask>& task, DWORD ms, bool once, uint64_t now) {
  // Both nodes exist before anything changes, so running out of memory cannot part the two maps.
  Timers fresh{{now + ms, {once, ms, task}}};
  const auto [place, isNew] = index_.try_emplace(task.Get());
  if (!isNew) timers_.erase(place->second);
  place->second = timers_.insert(fresh.extract(fresh.begin()));
}

bool TimerQueue::Kill(ITask* task) noexcept {
  const auto place = index_.extract(task);
  if (place) timers_.extract(place.mapped());
  return !place.empty();
}

Ref<ITask> TimerQueue::PopExpired(uint64_t now) noexcept {
  if (NextDelay(now) != 0) return nullptr;
  auto timer = timers_.extract(timers_.begin());
  Ref<ITask> task = timer.mapped().task;
  if (timer.mapped().once) {
    index_.erase(task.Get());
  } else {
    timer.key() = now + timer.mapped().interval;
    index_[task.Get()] = timers_.insert(std::move(timer));
  }
  return task;
}

DWORD TimerQueue::NextDelay(uint64_t now) const noexcept {
  if (timers_.empty()) return INFINITE;
  const uint64_t due = timers_.begin()->first;
  return due > now ? static_cast<DWORD>(std::min<uint64_t>(due - now, INFINITE - 1)) : 0;
}
