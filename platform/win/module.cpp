#include "platform/win/module.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace win {

HMODULE ThisModule() noexcept { return reinterpret_cast<HMODULE>(&__ImageBase); }

std::wstring ModulePath(HMODULE module) {
  for (DWORD capacity = MAX_PATH;; capacity *= 2) {
    std::wstring path(capacity, L'\0');
    path.resize(GetModuleFileNameW(module, path.data(), capacity));
    if (path.size() < capacity) return path;
  }
}

std::string_view ResourceBytes(HMODULE module, const wchar_t* type, const wchar_t* name) noexcept {
  const HRSRC resource = FindResourceW(module, name, type);
  const HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
  if (!loaded) return {};
  return {static_cast<const char*>(LockResource(loaded)), SizeofResource(module, resource)};
}

}  // namespace win
