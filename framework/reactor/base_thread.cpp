#include "framework/reactor/base_thread.h"

#include <process.h>

#include "platform/com/guard.h"

bool CBaseThread::Start() {
  if (started_) return true;
  started_ = true;
  stopRequested_ = false;
  thread_.Reset(reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, ThreadProc, this, 0, &threadId_)));
  return thread_ != nullptr;
}

bool CBaseThread::Stop() {
  if (!started_) return true;
  Wait(INFINITE);
  thread_.Reset();
  started_ = false;
  return true;
}

bool CBaseThread::Wait(DWORD ms) {
  if (!started_) return true;
  stopRequested_ = true;
  return thread_ && WaitForSingleObject(thread_, ms) == WAIT_OBJECT_0;
}

unsigned __stdcall CBaseThread::ThreadProc(void* object) noexcept {
  auto& self = *static_cast<CBaseThread*>(object);
  com::Guard([&] {
    self.OnStart();
    while (!self.stopRequested_ && self.Run()) continue;
  });
  com::Guard([&] { self.OnEnd(); });
  return 0;
}
