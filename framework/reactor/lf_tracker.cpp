// The tracker as its owner and its workers see it: starting and stopping, slots, objects and timers.
#include "framework/reactor/lf_tracker.h"

#include <algorithm>

#include "platform/com/guard.h"

namespace {

// A task, the token or a slot number that got lost would hang the tracker, so these wait for memory.
template <class Element>
void PushSurely(CSyncQueue<Element>& queue, const Element& element) noexcept {
  constexpr DWORD kRetryMs = 10;
  while (com::Guard([&] { queue.Push(element); }) == E_OUTOFMEMORY) Sleep(kRetryMs);
}

}  // namespace

void CLFTracker::TASK_QUEUE::Give(const Ref<ITask>& task) noexcept {
  waiting = false;
  PushSurely(queue, task);
}

void CLFTracker::FreeSlot(int slot) noexcept { PushSurely(freeSlots_, slot); }

CLFTracker::~CLFTracker() {
  if (slotVariable_ != TLS_OUT_OF_INDEXES) TlsFree(slotVariable_);
}

bool CLFTracker::Start(unsigned slots) {
  const CLockGuard guard{lock_};
  if (!slots_.empty()) return false;
  if (slotVariable_ == TLS_OUT_OF_INDEXES) slotVariable_ = TlsAlloc();
  if (slotVariable_ == TLS_OUT_OF_INDEXES) return false;

  std::vector<Ref<Slot>> made(std::max(slots, 1u));
  for (Ref<Slot>& slot : made) {
    slot = MakeRef<Slot>();
    if (!slot->queue.Open(slot->queue.kUnlimited)) return false;
  }
  if (!freeSlots_.Open(freeSlots_.kUnlimited)) return false;

  stopped_ = tokenLeft_ = false;
  slots_ = std::move(made);
  for (size_t slot = 0; slot < slots_.size(); ++slot) FreeSlot(static_cast<int>(slot));
  slots_.front()->Give(nullptr);
  return true;
}

bool CLFTracker::Stop() {
  SignalStop();
  return WaitThreadsDone();
}

bool CLFTracker::SignalStop() {
  const CLockGuard guard{lock_};
  return std::exchange(stopped_, true) || Post(Command::Stop, 0);
}

bool CLFTracker::WaitThreadsDone() {
  if (slots_.empty()) return true;
  int slot = kNoSlot;
  for (size_t taken = 0; taken < slots_.size(); ++taken) freeSlots_.Pop(slot);
  freeSlots_.Close();
  FinishWithoutWorkers();

  // Released after the lock, since the last reference to a stream takes its handler along.
  decltype(slots_) slots;
  decltype(timers_) timers;
  decltype(objects_) objects;
  decltype(retired_) retired;
  const CLockGuard guard{lock_};
  std::swap(slots, slots_);
  std::swap(timers, timers_);
  std::swap(objects, objects_);
  std::swap(retired, retired_);
  return true;
}

// A stop can overtake the workers before any has taken a slot. The stopping thread then does their work.
void CLFTracker::FinishWithoutWorkers() {
  {
    const CLockGuard guard{lock_};
    if ((objects_.empty() && operations_ == 0) || !Post(Command::Stop, 0)) return;
    Bind(0);
  }
  Slot& own = *slots_.front();
  for (Ref<ITask> task; LeaderLoop(own, task); task = nullptr) RunTask(*task);
  Unbind(own);
}

bool CLFTracker::GetTask(Ref<ITask>& task) {
  task = nullptr;
  const Ref<Slot> own = GetThreadQueue();
  if (!own) return false;
  const bool woken = TakeLeftToken(*own) || own->queue.Pop(task);
  if (woken && (task || LeaderLoop(*own, task))) return true;
  ReleaseThreadQueue();
  return false;
}

// While the token is left, nobody leads, and so nobody gives a task to any queue. A worker whose queue still holds its
// stream's tasks runs them first, since as leader it could run later tasks of that stream before them.
bool CLFTracker::TakeLeftToken(Slot& own) {
  const CLockGuard guard{lock_};
  own.waiting = own.queue.GetCount() == 0;
  if (!own.waiting || !tokenLeft_) return false;
  tokenLeft_ = own.waiting = false;
  return true;
}

void CLFTracker::RunTask(ITask& task) noexcept {
  com::Guard([&] { task.Run(); });
  if (IThreadSafty* const lock = task.GetThreadSafty()) lock->Unlock();
}

Ref<CLFTracker::Slot> CLFTracker::GetThreadQueue() {
  if (Slot* const own = FindThreadQueue()) return own;
  int slot = kNoSlot;
  if (!freeSlots_.Pop(slot)) return nullptr;

  const CLockGuard guard{lock_};
  if (!stopped_) {
    Bind(slot);
    return slots_[slot];
  }
  // A worker that drew a later number may have been quicker, and waits for the token that this slot started with.
  if (Ref<ITask> token; slots_[slot]->queue.TryPop(token)) Retire(*slots_[slot]);
  FreeSlot(slot);
  return nullptr;
}

void CLFTracker::ReleaseThreadQueue() {
  Slot* const own = FindThreadQueue();
  if (!own) return;
  const int slot = own->slot;
  Unbind(*own);
  FreeSlot(slot);
}

CLFTracker::Slot* CLFTracker::FindThreadQueue() const noexcept {
  if (slotVariable_ == TLS_OUT_OF_INDEXES) return nullptr;
  const auto value = reinterpret_cast<UINT_PTR>(TlsGetValue(slotVariable_));
  return value != 0 ? slots_[value - 1].Get() : nullptr;
}

void CLFTracker::Bind(int slot) noexcept {
  TlsSetValue(slotVariable_, reinterpret_cast<void*>(static_cast<UINT_PTR>(slot) + 1));
  slots_[slot]->threadId = GetCurrentThreadId();
  slots_[slot]->slot = slot;
}

void CLFTracker::Unbind(Slot& own) noexcept {
  const CLockGuard guard{lock_};
  own.threadId = 0;
  own.slot = kNoSlot;
  TlsSetValue(slotVariable_, nullptr);
}

bool CLFTracker::ExecuteTask(const Ref<ITask>& task) {
  IThreadSafty* const lock = task ? task->GetThreadSafty() : nullptr;
  if (!lock) return false;
  if (const Slot* const own = FindThreadQueue(); own && lock->TryLock(own->slot)) {
    RunTask(*task);
    return true;
  }

  const CLockGuard guard{lock_};
  if (slots_.empty()) return false;
  const Key key = Register({task, true});
  if (Post(Command::RunDeferred, key)) return true;
  objects_.erase(key);
  return false;
}

bool CLFTracker::Unregister(Key key) { return Post(Command::Unregister, key); }

CLFTracker::Key CLFTracker::AddObject(const Ref<ITask>& task) { return Register({task, false}); }

CLFTracker::Key CLFTracker::Register(Object object) {
  const CLockGuard guard{lock_};
  while (keyCounter_ == 0 || objects_.contains(keyCounter_)) ++keyCounter_;
  objects_.emplace(keyCounter_, std::move(object));
  return keyCounter_++;
}

Ref<ITask> CLFTracker::FindObject(Key key) {
  const CLockGuard guard{lock_};
  const auto found = objects_.find(key);
  return found != objects_.end() ? found->second.task : nullptr;
}

bool CLFTracker::SetTimer(const Ref<ITask>& task, DWORD ms, bool once) {
  if (!task) return false;
  const CLockGuard guard{lock_};
  timers_.Set(task, ms, once, GetUtcMilliseconds());
  return Post(Command::TimersChanged, 0);
}

bool CLFTracker::KillTimer(const Ref<ITask>& task) {
  const CLockGuard guard{lock_};
  return timers_.Kill(task.Get());
}

bool CLFTracker::BeginOperation() {
  const CLockGuard guard{lock_};
  if (!stopped_) ++operations_;
  return !stopped_;
}

void CLFTracker::EndOperation() {
  const CLockGuard guard{lock_};
  if (--operations_ == 0 && std::exchange(stopAwaitsOperations_, false)) Post(Command::Stop, 0);
}
