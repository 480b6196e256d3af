#pragma once

#include "framework/core/reference.h"
#include "framework/core/thread_safty.h"

// A unit of work for a tracker's workers. Tasks that answer with the same lock never run at the same time.
class ITask : public virtual IReference {
 public:
  // From any thread. The task still runs, and sees then that it was cancelled.
  virtual void Cancel() = 0;
  virtual void Run() = 0;
  virtual IThreadSafty* GetThreadSafty() = 0;
};
