#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "platform/win/lock.h"

// What the worker writes and the host reads of an item. The item shares it with its connections, which therefore need
// not hold the item: the host may release that at any time, and it always ends on the host's thread.
class UploadProgress {
 public:
  LONG GetCurrentSize() const noexcept { return currentSize_; }
  void SetCurrentSize(LONG size) noexcept { currentSize_ = size; }

  // None before the first complete response.
  std::optional<std::wstring> GetResponse() {
    const std::scoped_lock guard{lock_};
    return response_;
  }
  void SetResponse(std::wstring response) noexcept {
    const std::scoped_lock guard{lock_};
    response_ = std::move(response);
  }

 private:
  std::atomic<LONG> currentSize_ = 0;
  win::SlimLock lock_;
  std::optional<std::wstring> response_;
};
