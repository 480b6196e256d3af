// What the worker with the leader token does.
#include "framework/reactor/lf_tracker.h"

bool CLFTracker::LeaderLoop(Slot& own, Ref<ITask>& task) {
  for (;; task = nullptr) {
    task = PopExpiredTimer();
    if (!task) {
      Command command = Command::None;
      Key key = 0;
      if (!Wait(command, task, key, NextTimerDelay())) break;
      if (command == Command::RunDeferred) task = TakeDeferred(key);
      if (command == Command::Unregister) task = TakeUnregistered(key);
      if (command == Command::Stop && !ContinueStop(task)) break;
    }
    if (task && Dispatch(own, task)) return true;
  }
  task = nullptr;
  Retire(own);
  return false;
}

Ref<ITask> CLFTracker::PopExpiredTimer() {
  const CLockGuard guard{lock_};
  return stopped_ ? nullptr : timers_.PopExpired(GetUtcMilliseconds());
}

DWORD CLFTracker::NextTimerDelay() {
  const CLockGuard guard{lock_};
  return stopped_ ? INFINITE : timers_.NextDelay(GetUtcMilliseconds());
}

Ref<ITask> CLFTracker::TakeDeferred(Key key) {
  const CLockGuard guard{lock_};
  const auto found = objects_.find(key);
  if (found == objects_.end()) return nullptr;
  return found->second.once ? objects_.extract(found).mapped().task : found->second.task;
}

Ref<ITask> CLFTracker::TakeUnregistered(Key key) {
  const CLockGuard guard{lock_};
  const auto object = objects_.extract(key);
  if (!object) return nullptr;
  object.mapped().task->Cancel();
  return object.mapped().task;
}

// One step of a stop, which may yield a task. False when nothing is left for this worker to wait for.
bool CLFTracker::ContinueStop(Ref<ITask>& task) {
  {
    const CLockGuard guard{lock_};
    stopped_ = true;
    if (objects_.empty()) return stopAwaitsOperations_ = operations_ != 0;
    task = retired_.insert(objects_.extract(objects_.begin()))->second.task;
  }
  task->Cancel();
  Post(Command::Stop, 0);
  return true;
}

// True if the task is the caller's to run, false if it went to the worker that holds its lock.
bool CLFTracker::Dispatch(Slot& own, const Ref<ITask>& task) {
  IThreadSafty* const lock = task->GetThreadSafty();
  // The lock can change hands between any two of these calls.
  while (lock && !lock->TryLock(own.slot)) {
    const int owner = lock->GetOwner();
    if (Slot* const holder = FindServedSlot(owner); holder && holder != &own && lock->TryLock(owner)) {
      const CLockGuard guard{lock_};
      holder->Give(task);
      return false;
    }
    SwitchToThread();
  }
  PassToken(own);
  return true;
}

// Only the leader retires, so the slot stays served for as long as the caller leads.
CLFTracker::Slot* CLFTracker::FindServedSlot(int slot) {
  const CLockGuard guard{lock_};
  return static_cast<size_t>(slot) < slots_.size() && slots_[slot]->IsServed() ? slots_[slot].Get() : nullptr;
}

// A worker with an empty queue may be running a task, and would keep the port unserved until that ends.
void CLFTracker::PassToken(Slot& own) {
  const CLockGuard guard{lock_};
  for (const Ref<Slot>& other : slots_) {
    if (other.Get() != &own && other->IsServed() && other->waiting) return other->Give(nullptr);
  }
  tokenLeft_ = true;
}

// Also after a failed wait the token goes on, or the followers would wait for it for ever.
void CLFTracker::Retire(Slot& own) {
  const CLockGuard guard{lock_};
  stopped_ = own.stopped = true;
  for (const Ref<Slot>& other : slots_) {
    if (!other->IsServed()) continue;
    other->Give(nullptr);
    Post(Command::Stop, 0);
    return;
  }
}
