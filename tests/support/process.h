// Other processes, and what this one holds of the system's resources.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace test {

struct Outcome {
  DWORD exitCode;
  std::string output;
};

// Runs a Windows command line to its end.
Outcome RunProcess(std::wstring commandLine);
// Runs a VBScript under cscript.
Outcome RunVbScript(std::wstring_view script);

int CountGdiObjects();
// Runs it twice and counts the second run only, because the first fills the system's caches.
int GdiObjectsLeftBy(const std::function<void()>& work);
// Kernel handles: files, sockets, threads, events and the like.
int CountHandles();
int CountThreads();
// The bytes in use on the heap behind malloc and new.
size_t HeapBytesInUse();
// The bytes of this process that are in memory now.
size_t WorkingSetBytes();

}  // namespace test
