#pragma once

#include <windows.h>

#include <uxtheme.h>

#include "platform/win/handle.h"

namespace ZarnUI {

BOOL IsWindowsVistaOrLater() noexcept;

// The visual-styles functions that glowing text needs, bound at run time so that the module works without them.
class CUxTheme {
 public:
  static constexpr HRESULT kNotLoaded = static_cast<HRESULT>(0x80040007);

  BOOL Load();
  BOOL Unload() noexcept;
  BOOL IsLoaded() const noexcept { return library_ != nullptr; }

  HTHEME OpenThemeData(HWND window, const wchar_t* classList) const noexcept;
  HRESULT CloseThemeData(HTHEME theme) const noexcept;
  HRESULT DrawThemeTextEx(HTHEME theme, HDC dc, int part, int state, const wchar_t* text, int length, DWORD flags,
                          RECT* area, const DTTOPTS* options) const noexcept;

 private:
  win::Library library_;
};

}  // namespace ZarnUI
