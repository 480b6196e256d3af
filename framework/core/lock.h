#pragma once

#include <windows.h>

class ILockItem {
 public:
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
  virtual ~ILockItem() = default;
};

// A re-entrant lock for short regions. None is held while a task runs or a handler is called.
class CCrtSection : public ILockItem {
 public:
  CCrtSection() { InitializeCriticalSection(&section_); }
  CCrtSection(const CCrtSection&) = delete;
  CCrtSection& operator=(const CCrtSection&) = delete;
  ~CCrtSection() override { DeleteCriticalSection(&section_); }

  void Lock() override { EnterCriticalSection(&section_); }
  void Unlock() override { LeaveCriticalSection(&section_); }

 private:
  CRITICAL_SECTION section_;
};

class CLockGuard {
 public:
  explicit CLockGuard(ILockItem& lock) : lock_{lock} { lock_.Lock(); }
  CLockGuard(const CLockGuard&) = delete;
  CLockGuard& operator=(const CLockGuard&) = delete;
  ~CLockGuard() { lock_.Unlock(); }

 private:
  ILockItem& lock_;
};
