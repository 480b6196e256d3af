#include "upload/upload_engine.h"

#include "platform/win/module.h"
#include "upload/upload_manager.h"

UploadEngine::UploadEngine(CUploadManager& manager)
    : eventTypes_{com::LoadTypeInfo(DIID__IUploadManagerEvents)}, events_{manager} {
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(win::ThisModule()),
                     module_.Put());
}

void UploadEngine::Shutdown(std::unique_ptr<UploadEngine> engine) noexcept {
  if (!engine->events_.IsDelivering()) return engine.reset();

  // The worker needs this thread to finish its delivery, so another thread joins it. If none can be had, the worker
  // still ends, and the engine is abandoned rather than freed under it.
  const bool insideSink = engine->events_.IsInsideSink();
  engine->reactor_.SignalStop();
  const win::Handle thread{CreateThread(nullptr, 0, DestroyAndExit, engine.release(), 0, nullptr)};
  if (!thread || insideSink) return;

  // Serves what is left of the delivery, which no longer reaches a sink: the host may never pump again. Should the
  // apartment not be taking calls, the end comes later.
  constexpr DWORD kPatienceMs = 5000;
  HANDLE ended = thread;
  DWORD index = 0;
  CoWaitForMultipleHandles(0, kPatienceMs, 1, &ended, &index);
}

DWORD WINAPI UploadEngine::DestroyAndExit(void* engine) noexcept {
  std::unique_ptr<UploadEngine> owned{static_cast<UploadEngine*>(engine)};
  const HMODULE module = owned->module_.Detach();
  owned.reset();
  FreeLibraryAndExitThread(module, 0);
}
