#pragma once

#include <windows.h>

#include <utility>

namespace win {

// The sole owner of a handle that `Close` gives back. It converts to the raw handle, so it is passed to the API as is.
template <class Raw, auto Close>
class Unique {
 public:
  Unique() = default;
  explicit Unique(Raw raw) noexcept : raw_{raw} {}
  Unique(Unique&& other) noexcept : raw_{other.Detach()} {}
  Unique& operator=(Unique&& other) noexcept {
    Reset(other.Detach());
    return *this;
  }
  ~Unique() { Reset(); }

  Raw Get() const noexcept { return raw_; }
  operator Raw() const noexcept { return raw_; }

  void Reset(Raw raw = {}) noexcept {
    if (const Raw old = std::exchange(raw_, raw)) Close(old);
  }

  // Hands the handle to a new owner, such as the clipboard.
  Raw Detach() noexcept { return std::exchange(raw_, Raw{}); }

  // The address for an API that returns the handle through an out parameter.
  Raw* Put() noexcept {
    Reset();
    return &raw_;
  }

 private:
  Raw raw_{};
};

using Handle = Unique<HANDLE, CloseHandle>;
using GlobalMemory = Unique<HGLOBAL, GlobalFree>;
using Library = Unique<HMODULE, FreeLibrary>;
using RegistryKey = Unique<HKEY, RegCloseKey>;
using Window = Unique<HWND, DestroyWindow>;

// Takes the result of an API that reports failure as INVALID_HANDLE_VALUE, such as CreateFileW.
inline Handle AdoptFile(HANDLE file) noexcept { return Handle{file == INVALID_HANDLE_VALUE ? nullptr : file}; }

}  // namespace win
