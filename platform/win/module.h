#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace win {

// The DLL or program that this code is linked into.
HMODULE ThisModule() noexcept;

// The full path of a loaded module's file, of any length; empty on failure.
std::wstring ModulePath(HMODULE module);

// The bytes of a resource, valid while the module stays loaded; empty if there is none.
std::string_view ResourceBytes(HMODULE module, const wchar_t* type, const wchar_t* name) noexcept;

}  // namespace win
