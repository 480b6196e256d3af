#pragma once

#include <windows.h>

#include <map>
#include <string>

namespace test {

// A key and all below it, by path relative to that key: "a\\b" holds the default value of a subkey (empty if it has
// none), "a\\b@name" a named value. Empty if there is no such key.
using RegistryTree = std::map<std::wstring, std::wstring>;

// Reads Software\Classes\<path> of HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER.
RegistryTree ReadClassesKey(HKEY hive, const std::wstring& path);

}  // namespace test
