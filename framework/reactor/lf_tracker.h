#pragma once

#include <vector>

#include "framework/reactor/sync_queue.h"
#include "framework/reactor/timer_queue.h"

class ITimer {
 public:
  virtual ~ITimer() = default;
  // Replaces the timer that the task may already have.
  virtual bool SetTimer(const Ref<ITask>& task, DWORD ms, bool once) = 0;
  virtual bool KillTimer(const Ref<ITask>& task) = 0;
};

// Hands tasks to worker threads by leader/followers: each worker takes a slot, and the one that holds the leader token
// waits for the next event while the others wait on their slots' queues. A task whose lock another worker holds goes to
// that worker. The leader that takes a task passes the token to a worker that waits, or else leaves it for the first
// that comes back, so that a long task keeps no other from being served. A derived class supplies the waiting, and
// stops the tracker in its destructor.
//
// Start, Stop and WaitThreadsDone belong to the owner, which is no worker; any thread may call the rest.
class CLFTracker : public ITimer {
 public:
  using Key = DWORD;

  enum class Command : DWORD { None, Stop, Unregister, TimersChanged, TimedOut, Completion, RunDeferred };

  ~CLFTracker() override;

  bool SetTimer(const Ref<ITask>& task, DWORD ms, bool once) override;
  bool KillTimer(const Ref<ITask>& task) override;

  virtual bool Start(unsigned slots);
  // Cancels every registered object and runs it once more, and waits for the operations under way and for the workers.
  virtual bool Stop();
  // The two halves of Stop.
  virtual bool SignalStop();
  virtual bool WaitThreadsDone();

  // The next task for the calling worker, which passes it to RunTask. False once the worker is to end.
  virtual bool GetTask(Ref<ITask>& task);

  // Delivers the pair to one future Wait.
  virtual bool Post(Command command, Key value) = 0;
  // The leader's wait for a posted pair, a completion or the time-out. False only if waiting itself has failed.
  virtual bool Wait(Command& command, Ref<ITask>& task, Key& value, DWORD ms) = 0;

  // Runs the task now if the caller is a worker that can take its lock, and otherwise leaves it to the workers.
  virtual bool ExecuteTask(const Ref<ITask>& task);
  // Has the key's object cancelled, run once more and released.
  virtual bool Unregister(Key key);
  // Never returns 0.
  virtual Key AddObject(const Ref<ITask>& task);
  Ref<ITask> FindObject(Key key);

  // Runs a task that the caller holds one level of the lock for, and gives that level up. An exception ends here.
  static void RunTask(ITask& task) noexcept;

 protected:
  // An operation is one whose end Wait will see. No stop finishes before it has, and none begins after a stop has.
  bool BeginOperation();
  void EndOperation();

  CCrtSection lock_;

 private:
  static constexpr int kNoSlot = -1;

  struct TASK_QUEUE {
    CSyncQueue<Ref<ITask>> queue;  // A null task is the leader token. Nothing is ever queued behind it.
    DWORD threadId = 0;
    int slot = kNoSlot;
    bool stopped = false;
    // Blocks on its empty queue, and has been given nothing since: the only kind of worker that may take the token.
    bool waiting = false;

    bool IsServed() const noexcept { return threadId != 0 && !stopped; }
    // Under the tracker's lock.
    void Give(const Ref<ITask>& task) noexcept;
  };
  using Slot = CReference_T<TASK_QUEUE>;

  struct Object {
    Ref<ITask> task;
    bool once;
  };

  Ref<Slot> GetThreadQueue();
  bool TakeLeftToken(Slot& own);
  void ReleaseThreadQueue();
  Slot* FindThreadQueue() const noexcept;
  void Bind(int slot) noexcept;
  void Unbind(Slot& own) noexcept;
  void FreeSlot(int slot) noexcept;
  void FinishWithoutWorkers();
  Key Register(Object object);

  bool LeaderLoop(Slot& own, Ref<ITask>& task);
  Ref<ITask> PopExpiredTimer();
  DWORD NextTimerDelay();
  Ref<ITask> TakeDeferred(Key key);
  Ref<ITask> TakeUnregistered(Key key);
  bool ContinueStop(Ref<ITask>& task);
  bool Dispatch(Slot& own, const Ref<ITask>& task);
  Slot* FindServedSlot(int slot);
  void PassToken(Slot& own);
  void Retire(Slot& own);

  DWORD slotVariable_ = TLS_OUT_OF_INDEXES;  // Holds the slot number plus one, so that an unset variable names none.
  CSyncQueue<int> freeSlots_;
  std::vector<Ref<Slot>> slots_;  // Does not change while any thread holds a slot number.

  // Under the lock, as are the slots' thread ids and their stopped and waiting flags.
  bool stopped_ = true;
  // The token lies where the next worker to come back for work finds it: its last leader found no worker waiting.
  bool tokenLeft_ = false;
  Key keyCounter_ = 0;
  TimerQueue timers_;
  std::map<Key, Object> objects_;
  std::multimap<Key, Object> retired_;
  int operations_ = 0;
  bool stopAwaitsOperations_ = false;
};
