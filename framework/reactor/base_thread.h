#pragma once

#include <atomic>

#include "platform/win/handle.h"

// A thread that repeats Run until that returns false or a stop is asked for. A derived class stops it in its own
// destructor, while Run still exists.
class CBaseThread {
 public:
  virtual ~CBaseThread() = default;

  virtual bool Start();
  virtual bool Stop();
  virtual bool Run() = 0;
  // Asks for a stop, which does not interrupt Run. True if the thread has ended within the time.
  virtual bool Wait(DWORD ms);
  // Both are called on the thread.
  virtual void OnEnd() {}
  virtual void OnStart() {}

 private:
  static unsigned __stdcall ThreadProc(void* object) noexcept;

  unsigned threadId_ = 0;
  win::Handle thread_;
  bool started_ = false;
  std::atomic<bool> stopRequested_ = false;
};
