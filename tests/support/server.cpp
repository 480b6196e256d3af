/*
 * Loads the built DLL to register it before a test and, after the test, waits until it reports
 * that it could be unloaded.
 */
#include "tests/support/server.h"

#include "tests/support/files.h"
#include "tests/support/wait.h"

namespace test {

std::filesystem::path ServerPath() { return BuildFolder() / "ZarnFileControl.dll"; }

bool ServerIsIdle() {
  // This takes no reference, so asking does not itself keep the DLL loaded.
  const HMODULE server = GetModuleHandleW(ServerPath().c_str());
  return !server || FindExport<HRESULT WINAPI()>(server, "DllCanUnloadNow")() == S_OK;
}

void RegisteredServer::SetUp() {
  const win::Library server{LoadLibraryW(ServerPath().c_str())};
  ASSERT_TRUE(server);
  ASSERT_HRESULT_SUCCEEDED(FindExport<HRESULT WINAPI()>(server, "DllRegisterServer")());
}

void RegisteredServer::TearDown() { EXPECT_TRUE(WaitUntil(ServerIsIdle)) << "An object of the DLL is still alive."; }

}  // namespace test
