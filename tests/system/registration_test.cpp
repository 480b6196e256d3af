/*
 * Runs regsvr32 on the server and compares the registry with a complete map of the keys it should
 * hold, for the machine and for the current user. ExpectedKeys builds that map from kControls, and
 * ExpectRegisteredIn checks it against both hives, so that keys in the wrong one fail as well. A
 * last test creates a control from a script through its registered names.
 */
#include "tests/support/process.h"
#include "tests/support/registry.h"
#include "tests/system/controls.h"

namespace {

using test::ReadClassesKey;
using test::RegistryTree;

const std::wstring kAppId = L"{C6820824-D0BB-4061-8720-450B4DA74B15}";

// Returns the exit code, which is 0 when registration succeeded; /s keeps message boxes from
// blocking the run.
DWORD Regsvr32(const std::wstring& options) {
  return test::RunProcess(L"regsvr32 /s " + options + L" \"" + test::ServerPath().native() + L'"').exitCode;
}

std::map<std::wstring, RegistryTree> ExpectedKeys() {
  const std::wstring module = test::ServerPath();
  // An empty name stands for a key's default value, and @ leads to a named one:
  // InprocServer32@ThreadingModel is the value ThreadingModel of the subkey InprocServer32.
  std::map<std::wstring, RegistryTree> keys{{L"AppID\\" + kAppId, {{L"", L"ZarnFileControl"}}},
                                            {L"AppID\\ZarnFileControl.DLL", {{L"", L""}, {L"@AppID", kAppId}}}};
  for (const ControlFacts& control : kControls) {
    const std::wstring description = control.name + L" Class";
    const std::wstring progId = L"ZarnFileControl." + control.name;
    keys[progId + L".1"] = {{L"", description}, {L"CLSID", control.clsidText}};
    keys[progId] = {{L"", description}, {L"CLSID", control.clsidText}, {L"CurVer", progId + L".1"}};
    keys[L"CLSID\\" + control.clsidText] = {
        {L"", description},
        {L"@AppID", kAppId},
        {L"ProgID", progId + L".1"},
        {L"VersionIndependentProgID", progId},
        {L"Programmable", L""},
        {L"InprocServer32", module},
        {L"InprocServer32@ThreadingModel", L"Apartment"},
        {L"Control", L""},
        {L"ToolboxBitmap32", module + L", " + std::to_wstring(control.toolboxBitmap)},
        {L"MiscStatus", L"0"},
        {L"MiscStatus\\1", L"131473"},
        {L"TypeLib", kLibraryId},
        {L"Version", L"1.0"},
    };
  }
  return keys;
}

// `hive` is the one that must hold the keys, or null for neither.
void ExpectRegisteredIn(HKEY hive) {
  // The hive that was not chosen must read as an empty tree, as must both when hive is null.
  for (const HKEY each : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    for (const auto& [path, tree] : ExpectedKeys())
      EXPECT_EQ(ReadClassesKey(each, path), each == hive ? tree : RegistryTree{}) << path.c_str();
  }
  // Wine keeps type libraries with the machine's classes in either case.
  EXPECT_EQ(ReadClassesKey(HKEY_LOCAL_MACHINE, L"TypeLib\\" + kLibraryId).contains(L"1.0"), hive != nullptr);
}

TEST(Registration, Regsvr32WritesTheKeysForItsScopeAndRemovesThemAgain) {
  // With /n, DllInstall alone runs and gets the text after /i. The third case shows that user2
  // does not pass for user.
  const std::pair<std::wstring, HKEY> kCases[] = {
      {L"", HKEY_LOCAL_MACHINE}, {L"/n /i:USER", HKEY_CURRENT_USER}, {L"/n /i:user2", HKEY_LOCAL_MACHINE}};
  // Clears what an earlier run may have left.
  ASSERT_EQ(Regsvr32(L"/u"), 0u);
  for (const auto& [options, hive] : kCases) {
    SCOPED_TRACE(testing::PrintToString(options));
    ASSERT_EQ(Regsvr32(options), 0u);
    ExpectRegisteredIn(hive);
    ASSERT_EQ(Regsvr32(L"/u " + options), 0u);
    ExpectRegisteredIn(nullptr);
    // The parent key is shared with other software and must outlive the removal.
    EXPECT_FALSE(ReadClassesKey(hive, L"AppID").empty());
  }
  EXPECT_EQ(Regsvr32(L"/u"), 0u) << "There was nothing to remove, which is no failure.";
}

using Scripting = test::RegisteredServer;

TEST_F(Scripting, VbScriptReadsTheVersionThroughBothProgIds) {
  const auto [exitCode, output] = test::RunVbScript(
      LR"(
    Set capture = CreateObject("ZarnFileControl.ScreenCapture")
    WScript.Echo capture.getVersion() & " " & CreateObject("ZarnFileControl.ScreenCapture.1").getVersion()
  )");
  EXPECT_EQ(exitCode, 0u);
  EXPECT_EQ(output, "1.1.3.13582 1.1.3.13582\r\n");
}

}  // namespace
