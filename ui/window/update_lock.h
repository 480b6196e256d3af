#pragma once

#include <windows.h>

namespace ZarnUI {

// Holds back all drawing in a window. Only one window can be locked at a time, so if another one is, this does nothing.
class UpdateLock {
 public:
  explicit UpdateLock(HWND window) noexcept : locked_{LockWindowUpdate(window) != FALSE} {}
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;
  ~UpdateLock() {
    if (locked_) LockWindowUpdate(nullptr);
  }

 private:
  bool locked_;
};

}  // namespace ZarnUI
