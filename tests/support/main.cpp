#include <gtest/gtest.h>
#include <malloc.h>
#include <ole2.h>

#include <cstdio>

namespace {

// With Wine's heap checking on, this finds overruns and writes to freed memory in the test that made them.
class HeapValidator : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    for (const HANDLE heap : {GetProcessHeap(), reinterpret_cast<HANDLE>(_get_heap_handle())})
      EXPECT_TRUE(HeapValidate(heap, 0, nullptr)) << "The heap is corrupt.";
  }
};

// First in line, because window procedures and COM calls swallow a crash and let the test go on.
LONG CALLBACK EndOnCrash(EXCEPTION_POINTERS* exception) {
  const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
  switch (record.ExceptionCode) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_ILLEGAL_INSTRUCTION:  // An undefined-behaviour trap.
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_STACK_OVERFLOW: break;
    default: return EXCEPTION_CONTINUE_SEARCH;
  }
  MEMORY_BASIC_INFORMATION code{};
  VirtualQuery(record.ExceptionAddress, &code, sizeof code);
  char module[MAX_PATH] = "no module";
  if (code.AllocationBase) GetModuleFileNameA(static_cast<HMODULE>(code.AllocationBase), module, MAX_PATH);
  printf("Crash %08lX at %p in %s (loaded at %p)\n", record.ExceptionCode, record.ExceptionAddress, module,
         code.AllocationBase);
  TerminateProcess(GetCurrentProcess(), 3);
  return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

// Tests run as a host does: on the thread of a single-threaded apartment.
int main(int argc, char** argv) {
  setvbuf(stdout, nullptr, _IONBF, 0);
  AddVectoredExceptionHandler(TRUE, EndOnCrash);
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new HeapValidator);
  if (FAILED(OleInitialize(nullptr))) return 1;
  const int result = RUN_ALL_TESTS();
  OleUninitialize();
  return result;
}
