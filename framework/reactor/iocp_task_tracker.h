#pragma once

#include "framework/reactor/iocp_task.h"
#include "framework/reactor/lf_tracker.h"

// The tracker over an I/O completion port. Commands travel through the port with key 0, and the completions of a socket
// with the key under which it is registered.
class CIOCPTaskTracker : public CLFTracker {
 public:
  ~CIOCPTaskTracker() override { CIOCPTaskTracker::Stop(); }

  bool Start(unsigned slots) override;
  bool Stop() override;
  bool Post(Command command, Key value) override;
  bool Wait(Command& command, Ref<ITask>& task, Key& value, DWORD ms) override;

  // Returns the handle's key, or 0. When the task runs cancelled, it must end the operations on the handle.
  Key RegisterHandle(HANDLE handle, const Ref<ITask>& task);

  // The one way to start an operation on a registered handle: `call` is given the task's OVERLAPPED and returns
  // whether a completion will follow. Until Wait has dequeued that, the operation holds a reference to the task, so
  // no order of closing can free what the kernel still uses. False also if the tracker is stopping.
  template <class Call>
  bool Issue(CIOCPTask& task, Call&& call) {
    if (!BeginOperation()) return false;
    task.AddRef();
    if (call(task.GetOverlapped())) return true;
    task.Release();
    EndOperation();
    return false;
  }

 private:
  win::Handle port_;  // Changes under the lock, and only while no worker waits.
};
