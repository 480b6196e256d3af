#include "framework/reactor/iocp_task_tracker.h"

#include <cstdio>

namespace {

constexpr ULONG_PTR kCommandKey = 0;

}  // namespace

bool CIOCPTaskTracker::Start(unsigned slots) {
  const CLockGuard guard{lock_};
  if (!CLFTracker::Start(slots)) return false;
  port_.Reset(CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 0));
  return port_ != nullptr;
}

bool CIOCPTaskTracker::Stop() {
  if (!CLFTracker::Stop()) return false;
  const CLockGuard guard{lock_};
  port_.Reset();
  return true;
}

bool CIOCPTaskTracker::Post(Command command, Key value) {
  const CLockGuard guard{lock_};
  return port_ && PostQueuedCompletionStatus(port_, static_cast<DWORD>(command), kCommandKey,
                                             reinterpret_cast<OVERLAPPED*>(UINT_PTR{value}));
}

bool CIOCPTaskTracker::Wait(Command& command, Ref<ITask>& task, Key& value, DWORD ms) {
  command = Command::None;
  task = nullptr;
  value = 0;
  for (;;) {
    DWORD bytes = 0;
    ULONG_PTR key = kCommandKey;
    OVERLAPPED* overlapped = nullptr;
    const bool ok = GetQueuedCompletionStatus(port_, &bytes, &key, &overlapped, ms);
    if (!ok && !overlapped && GetLastError() == WAIT_TIMEOUT) {
      command = Command::TimedOut;
      return true;
    }
    if (ok && key == kCommandKey) {
      command = static_cast<Command>(bytes);
      value = static_cast<Key>(reinterpret_cast<UINT_PTR>(overlapped));
      return true;
    }
    if (key == kCommandKey || !overlapped) return false;

    // The holder takes over from the reference that Issue took.
    const Ref<CIOCPTask> completed = &CIOCPTask::FromOverlapped(overlapped);
    completed->Release();
    EndOperation();
    if (!FindObject(static_cast<Key>(key))) continue;

    completed->SetResult({bytes, ok});
    command = Command::Completion;
    task = completed;
    return true;
  }
}

CLFTracker::Key CIOCPTaskTracker::RegisterHandle(HANDLE handle, const Ref<ITask>& task) {
  const CLockGuard guard{lock_};
  if (!port_) return 0;  // Given no port, the call below would make a new one.
  const Key key = AddObject(task);
  if (key == 0 || CreateIoCompletionPort(handle, port_, key, 1) == port_) return key;
  const DWORD error = GetLastError();
  Unregister(key);
  printf("CreateIoCompletionPort failed with %ld", static_cast<long>(error));
  return 0;
}
