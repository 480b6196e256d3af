// The intrusive reference count by which every shared object of the framework lives.
#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <utility>

class IReference {
 public:
  virtual ~IReference() = default;
  // Both return the new use count, and may be called from any thread.
  virtual int AddRef() = 0;
  virtual int Release() = 0;
};

// The holder of one counted reference.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* object) noexcept : object_{object} {
    if (object_) object_->AddRef();
  }
  Ref(const Ref& other) noexcept : Ref{other.object_} {}
  Ref(Ref&& other) noexcept : object_{std::exchange(other.object_, nullptr)} {}
  template <std::derived_from<T> Derived>
  Ref(const Ref<Derived>& other) noexcept : Ref{other.Get()} {}
  Ref& operator=(Ref other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~Ref() {
    if (object_) object_->Release();
  }

  T* Get() const noexcept { return object_; }
  T* operator->() const noexcept { return object_; }
  T& operator*() const noexcept { return *object_; }
  explicit operator bool() const noexcept { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
  return new T(std::forward<Args>(args)...);
}

// The counts. A new object has none; it destroys itself when its use count returns to zero, on that thread.
class CReference {
 public:
  CReference() = default;
  CReference(const CReference&) = delete;
  CReference& operator=(const CReference&) = delete;
  virtual ~CReference() = default;

  virtual int AddRef() { return ++useCount_; }

  // Once the count is lowered another thread may destroy the object, so nothing of it is read again. The alive count
  // keeps a reference that is taken and dropped during destruction from destroying it twice.
  virtual int Release() {
    const int left = --useCount_;
    if (left == 0 && --aliveCount_ == 0) delete this;
    return left;
  }

 private:
  std::atomic<int> useCount_ = 0;
  std::atomic<int> aliveCount_ = 1;
};

// Implements the IReference of an interface with CReference.
template <class Interface>
class Counted : public Interface, public CReference {
 public:
  int AddRef() override { return CReference::AddRef(); }
  int Release() override { return CReference::Release(); }
};

// Gives a plain record a count.
template <class Record>
class CReference_T : public CReference, public Record, public virtual IReference {
 public:
  int AddRef() override { return CReference::AddRef(); }
  int Release() override { return CReference::Release(); }
};

// An object that lives as long as its target, and keeps the target alive in turn, without a cycle: a reference from
// outside counts on both, while the target holds the internal reference, which counts on this object alone.
class CAggRef : public CReference, public IReference {
 public:
  class INTERNAL_REF final : public IReference {
   public:
    explicit INTERNAL_REF(CAggRef& owner) : owner_{owner} {}
    int AddRef() override { return owner_.AddRefInternal(); }
    int Release() override { return owner_.ReleaseInternal(); }

   private:
    CAggRef& owner_;
  };

  explicit CAggRef(IReference& target) : target_{target} {}

  int AddRef() override {
    target_.AddRef();
    return AddRefInternal();
  }
  int Release() override {
    target_.Release();
    return ReleaseInternal();
  }
  virtual int AddRefInternal() { return CReference::AddRef(); }
  virtual int ReleaseInternal() { return CReference::Release(); }

  INTERNAL_REF* GetInternalRef() noexcept { return &internalRef_; }

 private:
  INTERNAL_REF internalRef_{*this};
  IReference& target_;
};
