#include "tests/support/process.h"
#include "tests/support/wait.h"
#include "tests/system/controls.h"

namespace {

TEST(Loading, TheFiveExportsStandAtTheirOrdinals) {
  const win::Library server{LoadLibraryW(test::ServerPath().c_str())};
  int ordinal = 0;
  for (const char* name :
       {"DllCanUnloadNow", "DllGetClassObject", "DllInstall", "DllRegisterServer", "DllUnregisterServer"}) {
    ASSERT_TRUE(GetProcAddress(server, name)) << name;
    EXPECT_EQ(GetProcAddress(server, MAKEINTRESOURCEA(++ordinal)), GetProcAddress(server, name)) << name;
  }
  EXPECT_FALSE(GetProcAddress(server, MAKEINTRESOURCEA(++ordinal)));
}

void LoadUseAndUnload() {
  win::Library server{LoadLibraryW(test::ServerPath().c_str())};
  ASSERT_TRUE(server);
  for (const ControlFacts& facts : kControls) {
    ComPtr<IClassFactory> factory;
    ComPtr<IUnknown> control;
    ASSERT_EQ(
        test::FindExport<decltype(DllGetClassObject)>(server, "DllGetClassObject")(facts.clsid, IID_PPV_ARGS(&factory)),
        S_OK);
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(&control)), S_OK);
    // This failure travels as an exception, whose machinery has state of its own to leave behind.
    EXPECT_EQ(com::Query<IOleObject>(control.Get())->DoVerb(OLEIVERB_SHOW, nullptr, nullptr, 0, nullptr, nullptr),
              E_UNEXPECTED);
  }
  ASSERT_TRUE(test::WaitUntil(test::ServerIsIdle));
  server.Reset();
  ASSERT_TRUE(test::WaitUntil([] { return !GetModuleHandleW(test::ServerPath().c_str()); }));
}

#ifdef __i386__
TEST(Loading, ExceptionsWorkInAHostThatUsesTheSharedRunTimeLibraryOfGcc) {
  const auto path = test::ServerPath().parent_path() / L"shared_runtime" / L"libgcc_s_dw2-1.dll";
  const win::Library runtime{LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)};
  ASSERT_TRUE(runtime);
  LoadUseAndUnload();
}
#endif

DWORD NextTlsSlot() {
  const DWORD slot = TlsAlloc();
  TlsFree(slot);
  return slot;
}

TEST(Loading, AHundredLoadsLeaveNothingInTheProcess) {
  // Kept loaded: it brings in Wine's print spooler library, which itself leaks a handle at every load.
  const win::Library commonDialogs{LoadLibraryW(L"comdlg32.dll")};
  ASSERT_NO_FATAL_FAILURE(LoadUseAndUnload());
  const size_t heap = test::HeapBytesInUse();
  const DWORD slot = NextTlsSlot();
  const int handles = test::CountHandles();
  for (int round = 0; round < 100; ++round) ASSERT_NO_FATAL_FAILURE(LoadUseAndUnload());
  EXPECT_LE(test::HeapBytesInUse(), heap);
  EXPECT_EQ(NextTlsSlot(), slot);
  // The system opens a few handles of its own when it first needs them; a leak would be one for each round.
  EXPECT_LT(test::CountHandles(), handles + 10);
}

}  // namespace
