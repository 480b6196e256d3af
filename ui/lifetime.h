// Whoever hears of a click may destroy the window, or delete the very control, whose code is still on the stack. So
// while a message is being dispatched, deleting a control or a window's controller only retires it: it is cut off from
// timers and input at once, and is destroyed when the outermost dispatch has returned. Owners use `std::unique_ptr` as
// ever, and code that goes on after an event or a sent message needs no checks to be safe.
#pragma once

#include <new>

namespace ZarnUI {

// The base of whatever may be deleted while its own code runs. The skin manager may be gone by the time that the
// destructor runs, so whatever needs it belongs in OnRetired.
class Retirable {
 public:
  Retirable(const Retirable&) = delete;
  Retirable& operator=(const Retirable&) = delete;
  virtual ~Retirable() = default;

  static void* operator new(std::size_t size);
  // A destroying delete: a delete-expression comes here instead of to the destructor.
  static void operator delete(Retirable* object, std::destroying_delete_t) noexcept;
  // Only for a constructor that throws.
  static void operator delete(void* storage) noexcept;

  // True once the object, or whatever owns it, has been deleted.
  bool IsRetired() const noexcept { return retired_; }
  // For an owner's OnRetired, which passes the news on to its parts.
  void Retire() noexcept;

 protected:
  Retirable() = default;

 private:
  friend class DispatchScope;

  virtual void OnRetired() noexcept {}
  void Destroy() noexcept;

  Retirable* nextWaiting_ = nullptr;
  bool retired_ = false;
};

// While one exists, nothing retirable is destroyed. Every message of a subclassed window runs inside one; code that
// calls into controls from elsewhere opens its own. User-interface thread only.
class DispatchScope {
 public:
  DispatchScope() noexcept;
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;
  ~DispatchScope();
};

}  // namespace ZarnUI
