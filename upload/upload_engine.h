#pragma once

#include "framework/reactor/iocp_task_tracker.h"
#include "framework/reactor/reactor.h"
#include "upload/manager_events.h"

// The part of a manager that its worker uses. It stands apart from the control because it may have to outlive it, and
// it holds no apartment-threaded object, so that any thread may destroy it. While it exists the DLL stays loaded.
class UploadEngine : com::ModuleLock {
 public:
  explicit UploadEngine(CUploadManager& manager);

  CReactor_T<CIOCPTaskTracker>& GetReactor() noexcept { return reactor_; }
  CProxy_IUploadManagerEvents& GetEvents() noexcept { return events_; }

  // Ends the connections and the worker. On the host's thread, after UnadviseAll. From inside a sink it cannot wait for
  // that: the worker ends when the host has pumped once more or ended its apartment, since releasing a proxy is a call
  // to the host too. (Wine, unlike Windows, drops a call that is queued when an apartment ends, and the worker stays.)
  static void Shutdown(std::unique_ptr<UploadEngine> engine) noexcept;

 private:
  static DWORD WINAPI DestroyAndExit(void* engine) noexcept;

  // The module lock only answers DllCanUnloadNow, which CoUninitialize does not ask.
  win::Library module_;
  // Every proxy and stub for a sink needs the type library. Held here, it is not read and freed anew for each event,
  // which Wine does not survive when the worker and the host's thread do it at the same moment.
  const ComPtr<ITypeInfo> eventTypes_;
  CProxy_IUploadManagerEvents events_;
  CReactor_T<CIOCPTaskTracker> reactor_;  // Last, so that it stops first.
};
