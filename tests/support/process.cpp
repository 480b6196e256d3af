/*
 * Runs child processes with their output caught in a temporary file, and measures what this
 * process holds by probing or walking the system's own tables. The counts are totals for the
 * moment of the call, so a leak shows as a difference between two of them, as in GdiObjectsLeftBy.
 * RunVbScript goes through RunProcess, which pumps this thread's messages while it waits.
 */
#include "tests/support/process.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <psapi.h>
#include <tlhelp32.h>

#include "framework/util/text.h"
#include "platform/win/handle.h"
#include "tests/support/files.h"
#include "tests/support/wait.h"

namespace test {

// The command line is taken by value because CreateProcessW may write into its buffer. If the
// start fails, the exit code is MAXDWORD and the output empty.
Outcome RunProcess(std::wstring commandLine) {
  const TempFolder folder;
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  // The handle is inheritable so that the child can write through it, and shared for reading
  // because the file is read back while it is still open here.
  const auto output =
      win::AdoptFile(CreateFileW((folder / L"output").c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                 &inherited, CREATE_NEW, 0, nullptr));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = startup.hStdError = output;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started)) {
    ADD_FAILURE() << "The process could not be started: error " << GetLastError();
    return {MAXDWORD, {}};
  }
  const win::Handle process{started.hProcess};
  const win::Handle thread{started.hThread};

  // Polling with a zero timeout leaves WaitUntil free to pump messages that the child may be
  // waiting on.
  EXPECT_TRUE(WaitUntil([&] { return WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }));
  DWORD exitCode = MAXDWORD;
  GetExitCodeProcess(process, &exitCode);
  return {exitCode, ReadBytes(folder / L"output")};
}

Outcome RunVbScript(std::wstring_view script) {
  const TempFolder folder;
  const auto path = folder / L"script.vbs";
  // cscript reads a script without a byte order mark as ANSI.
  WriteBytes(path, WStringToAnsi(std::wstring{script}.c_str()));
  return RunProcess(L"cscript //nologo \"" + path.native() + L'"');
}

// Wine's GetGuiResources always says 0, but it accepts a handle's table index in place of the handle.
int CountGdiObjects() {
  int count = 0;
  for (UINT_PTR index = 1; index <= 0xFFFF; ++index) count += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
  return count;
}

// Wine's GetProcessHandleCount always says 0 too.
int GdiObjectsLeftBy(const std::function<void()>& work) {
  work();
  const int before = CountGdiObjects();
  work();
  return CountGdiObjects() - before;
}

// Kernel handles are multiples of 4, so this probes 2,048 candidates and counts those that the
// system accepts. A handle above 0x2000 is not counted.
int CountHandles() {
  int count = 0;
  DWORD flags = 0;
  for (UINT_PTR value = 4; value <= 0x2000; value += 4)
    count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags);
  return count;
}

int CountThreads() {
  // The snapshot lists the threads of the whole system, hence the filter by owner below.
  const auto snapshot = win::AdoptFile(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
  THREADENTRY32 thread{};
  thread.dwSize = sizeof thread;
  int count = 0;
  for (BOOL found = Thread32First(snapshot, &thread); found; found = Thread32Next(snapshot, &thread))
    count += thread.th32OwnerProcessID == GetCurrentProcessId();
  return count;
}

size_t HeapBytesInUse() {
  const auto heap = reinterpret_cast<HANDLE>(_get_heap_handle());
  // While it checks the heap, Wine holds back the last 1,024 freed blocks and lists them as busy. Empty ones evict
  // them.
  for (int block = 0; block < 1024; ++block) HeapFree(heap, 0, HeapAlloc(heap, 0, 0));
  size_t bytes = 0;
  // The lock keeps other threads from changing the heap during the walk, which a zeroed entry
  // starts at the beginning.
  HeapLock(heap);
  for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);) {
    if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
  }
  HeapUnlock(heap);
  return bytes;
}

size_t WorkingSetBytes() {
  PROCESS_MEMORY_COUNTERS memory{};
  EXPECT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory) && memory.WorkingSetSize != 0);
  return memory.WorkingSetSize;
}

}  // namespace test
