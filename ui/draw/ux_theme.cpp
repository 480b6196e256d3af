#include "ui/draw/ux_theme.h"

#include <string>

namespace ZarnUI {
namespace {

template <class Function>
Function* Find(HMODULE library, const char* name) noexcept {
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

template <class Function, class... Args>
HRESULT Call(HMODULE library, const char* name, Args... args) noexcept {
  if (!library) return CUxTheme::kNotLoaded;
  if (Function* const function = Find<Function>(library, name)) return function(args...);
  const DWORD error = GetLastError();
  return HRESULT_FROM_WIN32(error);
}

}  // namespace

BOOL IsWindowsVistaOrLater() noexcept {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  return GetVersionExW(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion > 5;
}

BOOL CUxTheme::Load() {
  if (!IsWindowsVistaOrLater()) return FALSE;
  if (library_) {
    SetLastError(ERROR_ALREADY_INITIALIZED);
    return FALSE;
  }
  // By its full path: a bare name is first looked for in the host's folder.
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return FALSE;
  const std::wstring path = std::wstring{folder} + L"\\uxtheme.dll";
  library_.Reset(LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
  return IsLoaded();
}

BOOL CUxTheme::Unload() noexcept { return library_ && FreeLibrary(library_.Detach()); }

HTHEME CUxTheme::OpenThemeData(HWND window, const wchar_t* classList) const noexcept {
  if (!library_) {
    SetLastError(static_cast<DWORD>(kNotLoaded));
    return nullptr;
  }
  const auto open = Find<decltype(::OpenThemeData)>(library_, "OpenThemeData");
  return open ? open(window, classList) : nullptr;
}

HRESULT CUxTheme::CloseThemeData(HTHEME theme) const noexcept {
  return Call<decltype(::CloseThemeData)>(library_, "CloseThemeData", theme);
}

HRESULT CUxTheme::DrawThemeTextEx(HTHEME theme, HDC dc, int part, int state, const wchar_t* text, int length,
                                  DWORD flags, RECT* area, const DTTOPTS* options) const noexcept {
  return Call<decltype(::DrawThemeTextEx)>(library_, "DrawThemeTextEx", theme, dc, part, state, text, length, flags,
                                           area, options);
}

}  // namespace ZarnUI
