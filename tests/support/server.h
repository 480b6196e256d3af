// The built DLL, seen as a host sees it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "interface/zarn_file_control.h"
#include "platform/com/values.h"

namespace test {

std::filesystem::path ServerPath();

template <class Function>
Function* FindExport(HMODULE module, const char* name) {
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// True if the DLL is not loaded, or says that it could be unloaded.
bool ServerIsIdle();

// The fixture of tests that reach the controls through COM. Each must release whatever it created.
class RegisteredServer : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

template <class Interface>
ComPtr<Interface> CreateControl(REFCLSID clsid) {
  ComPtr<Interface> control;
  EXPECT_HRESULT_SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, __uuidof(Interface),
                                            reinterpret_cast<void**>(control.GetAddressOf())));
  return control;
}

}  // namespace test
