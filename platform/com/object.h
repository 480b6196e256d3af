#pragma once

#include <atomic>
#include <utility>

#include "platform/com/guard.h"
#include "platform/com/values.h"

namespace com {

// Keeps the module loaded: DllCanUnloadNow says no while any of these exists.
class ModuleLock {
 public:
  ModuleLock() noexcept { Acquire(); }
  ModuleLock(const ModuleLock&) = delete;
  ModuleLock& operator=(const ModuleLock&) = delete;
  ~ModuleLock() { Release(); }

  static void Acquire() noexcept { ++count_; }
  static void Release() noexcept { --count_; }
  static bool IsHeld() noexcept { return count_ > 0; }

 private:
  static inline std::atomic<long> count_;
};

// What Object<T> asks of T. A class derives from this and from its interfaces, and leaves IUnknown to Object<T>.
class ObjectRoot {
 public:
  ObjectRoot() = default;
  ObjectRoot(const ObjectRoot&) = delete;
  ObjectRoot& operator=(const ObjectRoot&) = delete;
  virtual ~ObjectRoot() = default;

  // The first and the last call on the complete object, which may hand out references to itself during both.
  virtual HRESULT FinalConstruct() { return S_OK; }
  virtual void FinalRelease() noexcept {}

 protected:
  // The face for an interface other than IUnknown, not counted; null if there is none.
  virtual IUnknown* FindInterface(REFIID iid) noexcept = 0;

  // `face`, if `iid` names Interface or one of the listed interfaces that it extends.
  template <class Interface, class... Bases>
  static IUnknown* Offer(REFIID iid, Interface* face) noexcept {
    return iid == __uuidof(Interface) || (... || (iid == __uuidof(Bases))) ? face : nullptr;
  }
};

// Completes T with IUnknown. T's faces all delegate to the controlling unknown: the outer object's when aggregated,
// else the object's own. The module lock comes first, so that it outlasts the rest of the destructor.
template <class T>
class Object final : private ModuleLock, public T {
 public:
  // The new object's own IUnknown, which for an aggregated object is the only one that does not delegate.
  template <class... Args>
  static ComPtr<IUnknown> Create(IUnknown* outer, Args&&... args) {
    ComPtr<IUnknown> created = &(new Object{outer, std::forward<Args>(args)...})->inner_;
    Check(static_cast<Inner*>(created.Get())->self.FinalConstruct());
    return created;
  }

  // A new object that stands alone, for code that needs more of T than its interfaces.
  template <class... Args>
  static ComPtr<Object> Make(Args&&... args) {
    return &static_cast<Inner*>(Create(nullptr, std::forward<Args>(args)...).Get())->self;
  }

  STDMETHODIMP QueryInterface(REFIID iid, void** face) override { return controlling_->QueryInterface(iid, face); }
  STDMETHODIMP_(ULONG) AddRef() override { return controlling_->AddRef(); }
  STDMETHODIMP_(ULONG) Release() override { return controlling_->Release(); }

 private:
  struct Inner final : IUnknown {
    explicit Inner(Object& object) noexcept : self{object} {}

    STDMETHODIMP QueryInterface(REFIID iid, void** face) override {
      IUnknown* const found = iid == IID_IUnknown ? this : self.FindInterface(iid);
      const HRESULT result = CopyOut(found, reinterpret_cast<IUnknown**>(face));
      return SUCCEEDED(result) && !found ? E_NOINTERFACE : result;
    }

    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }

    STDMETHODIMP_(ULONG) Release() override {
      if (const ULONG left = --references) return left;
      references = 1;  // References taken and dropped during FinalRelease must not destroy the object again.
      self.FinalRelease();
      delete &self;
      return 0;
    }

    Object& self;
    std::atomic<ULONG> references = 0;
  };

  template <class... Args>
  explicit Object(IUnknown* outer, Args&&... args)
      : T(std::forward<Args>(args)...), controlling_{outer ? outer : &inner_} {}

  Inner inner_{*this};
  IUnknown* const controlling_;
};

// Creates a T and fills an [out] parameter with its Interface.
template <class T, class Interface, class... Args>
HRESULT CreateOut(Interface** out, Args&&... args) noexcept {
  if (!out) return E_POINTER;
  *out = nullptr;
  return Guard([&] { *out = Object<T>::Make(std::forward<Args>(args)...).Detach(); });
}

}  // namespace com
