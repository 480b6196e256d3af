// Makes the C++ run-time library, which is linked into the DLL, fit to be unloaded.
//
// As shipped it expects to live as long as the process. Its thread library would leave a TLS slot, kernel handles and
// heap blocks in the host at every unload, and allocates on a thread's first throw, when memory may be what ran out.
// The few services that the C++ library needs of it are therefore supplied here, without any resource. Code that needs
// more (std::thread, thread_local) pulls in the thread library and fails to link, which is intended.

// GCC takes the read of the TEB's address from the segment register for an access near the null pointer.
#pragma GCC diagnostic ignored "-Warray-bounds"

#include <windows.h>

#include <cxxabi.h>
#include <pthread.h>

#include <atomic>
#include <span>
#include <string_view>

#include "platform/win/module.h"

extern "C" ULONG _tls_index;
extern "C" char _tls_start;

namespace __gnu_cxx {
void __freeres() noexcept;
}

// The exceptions that one thread is throwing and handling, as the Itanium C++ ABI lays them out.
struct __cxxabiv1::__cxa_eh_globals {
  void* caughtExceptions;
  unsigned uncaughtExceptions;
};

namespace {

// The pattern for native thread-local storage, of which the loader gives each thread a copy. GCC 12 cannot address
// that copy by itself.
[[gnu::section(".tls$")]] abi::__cxa_eh_globals g_exceptionsPattern{};

// The library's mutexes start as one of several negative numbers, and guard only a few instructions each.
constexpr pthread_mutex_t kFree = PTHREAD_MUTEX_INITIALIZER;
constexpr pthread_mutex_t kHeld = 1;

enum : pthread_once_t { kNotRun = PTHREAD_ONCE_INIT, kRunning, kDone };

// The memory that the library sets aside for throwing when the heap is exhausted.
[[gnu::destructor]] void FreeExceptionReserve() { __gnu_cxx::__freeres(); }

}  // namespace

extern "C" {

abi::__cxa_eh_globals* abi::__cxa_get_globals() noexcept {
  constexpr int kThreadLocalStoragePointer = 11;  // Its place in the TEB, counted in pointers.
  char* const block = reinterpret_cast<char***>(NtCurrentTeb())[kThreadLocalStoragePointer][_tls_index];
  const auto offset = reinterpret_cast<UINT_PTR>(&g_exceptionsPattern) - reinterpret_cast<UINT_PTR>(&_tls_start);
  return reinterpret_cast<__cxa_eh_globals*>(block + offset);
}

abi::__cxa_eh_globals* abi::__cxa_get_globals_fast() noexcept { return __cxa_get_globals(); }

int pthread_mutex_init(pthread_mutex_t* mutex, const pthread_mutexattr_t*) { return pthread_mutex_unlock(mutex); }

int pthread_mutex_destroy(pthread_mutex_t*) { return 0; }

int pthread_mutex_lock(pthread_mutex_t* mutex) {
  while (std::atomic_ref{*mutex}.exchange(kHeld) == kHeld) Sleep(1);
  return 0;
}

int pthread_mutex_unlock(pthread_mutex_t* mutex) {
  std::atomic_ref{* mutex} = kFree;
  return 0;
}

// Waited on only while another thread initialises the same static. A waiter may wake early, so polling will do.
int pthread_cond_wait(pthread_cond_t*, pthread_mutex_t* mutex) {
  pthread_mutex_unlock(mutex);
  Sleep(1);
  return pthread_mutex_lock(mutex);
}

int pthread_cond_broadcast(pthread_cond_t*) { return 0; }

int pthread_once(pthread_once_t* once, void (*run)()) {
  const std::atomic_ref state{*once};
  if (pthread_once_t expected = kNotRun; state.compare_exchange_strong(expected, kRunning)) {
    run();
    state = kDone;
  }
  while (state != kDone) Sleep(1);
  return 0;
}

}  // extern "C"

#ifdef __i386__

extern "C" {
void __register_frame(void* tables);
void __deregister_frame(void* tables);
}

namespace {

void* g_unwindTables;

// In a host that has loaded GCC's shared run-time library, the start-up code gives our unwind tables to that library.
// The unwinder that is linked in here would not find them, and the first exception would end the process.
[[gnu::constructor]] void RegisterUnwindTables() {
  if (!GetModuleHandleW(L"libgcc_s_dw2-1.dll")) return;
  char* const image = reinterpret_cast<char*>(win::ThisModule());
  const auto* const headers =
      reinterpret_cast<IMAGE_NT_HEADERS*>(image + reinterpret_cast<IMAGE_DOS_HEADER*>(image)->e_lfanew);
  for (const auto& section : std::span{IMAGE_FIRST_SECTION(headers), headers->FileHeader.NumberOfSections}) {
    const std::string_view name{reinterpret_cast<const char*>(section.Name), sizeof section.Name};
    if (name == ".eh_fram") __register_frame(g_unwindTables = image + section.VirtualAddress);
  }
}

[[gnu::destructor]] void DeregisterUnwindTables() {
  if (g_unwindTables) __deregister_frame(g_unwindTables);
}

}  // namespace

#endif
