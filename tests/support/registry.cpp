/*
 * Flattens a registry key and its subkeys into one map by recursion, taking a key's values before
 * its children.
 */
#include "tests/support/registry.h"

#include "platform/win/handle.h"

namespace test {
namespace {

void Read(HKEY parent, const wchar_t* name, const std::wstring& path, RegistryTree& tree) {
  win::RegistryKey key;
  if (RegOpenKeyExW(parent, name, 0, KEY_READ, key.Put()) != ERROR_SUCCESS) return;
  // Records the key even if it has no values.
  tree[path];
  for (DWORD index = 0;; ++index) {
    wchar_t value[MAX_PATH];
    wchar_t data[2 * MAX_PATH]{};
    // RegEnumValueW overwrites both sizes, so they are set anew for each value.
    DWORD length = std::size(value);
    DWORD bytes = sizeof data;
    if (RegEnumValueW(key, index, value, &length, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &bytes)) break;
    // The default value has an empty name and goes under the bare path.
    tree[length ? path + L'@' + value : path] = data;
  }
  wchar_t child[MAX_PATH];
  for (DWORD index = 0; RegEnumKeyW(key, index, child, std::size(child)) == ERROR_SUCCESS; ++index)
    Read(key, child, path.empty() ? child : path + L'\\' + child, tree);
}

}  // namespace

RegistryTree ReadClassesKey(HKEY hive, const std::wstring& path) {
  RegistryTree tree;
  Read(hive, (L"Software\\Classes\\" + path).c_str(), L"", tree);
  return tree;
}

}  // namespace test
