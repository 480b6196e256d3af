#pragma once

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Helper {

// The whole object, wherever in it the class of a member lies.
template <class Object>
const void* IdentityOf(const Object* object) noexcept {
  if constexpr (std::is_polymorphic_v<Object>)
    return dynamic_cast<const void*>(object);
  else
    return object;
}

struct MethodItemBase {
  virtual ~MethodItemBase() = default;
  // The object that the handler calls, as IdentityOf gives it.
  virtual const void* Target() const noexcept = 0;
};

template <class Sig>
struct MethodItem;

// A handler for calls of one signature.
template <class... Args>
struct MethodItem<void(Args...)> : MethodItemBase {
  virtual void Invoke(Args... args) = 0;
};

template <class T, class R, class Sig>
class BoundedMethod;

// A handler that calls a member function of an object, which it does not own.
template <class T, class R, class... Args>
class BoundedMethod<T, R, void(Args...)> final : public MethodItem<void(Args...)> {
 public:
  BoundedMethod(T* object, R (T::*member)(Args...), const void* target) noexcept
      : object_{object}, member_{member}, target_{target} {}

  void Invoke(Args... args) override { (object_->*member_)(args...); }
  // Taken when the handler was added, while the object was sure to be there.
  const void* Target() const noexcept override { return target_; }

 private:
  T* object_;
  R (T::*member_)(Args...);
  const void* target_;
};

template <class Sig>
class Event;

// Handlers that are called in the order in which they were added. A bound object must outlive the event, or be removed
// from it first.
template <class... Args>
class Event<void(Args...)> {
 public:
  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // event.Add(std::pair{this, &Owner::OnSomething}); the member may be one of a base class.
  template <class Object, class T>
  void Add(std::pair<Object*, void (T::*)(Args...)> method) {
    handlers_.push_back({std::make_unique<BoundedMethod<T, void, void(Args...)>>(method.first, method.second,
                                                                                 IdentityOf(method.first))});
  }

  // Takes away every handler bound to the object. While the event fires, they stay, passed over, until the walk ends:
  // one of them may be the caller.
  template <class Object>
  void Remove(const Object& object) noexcept {
    const void* const target = IdentityOf(&object);
    for (Handler& handler : handlers_)
      if (handler.method->Target() == target) handler.removed = true;
    if (firing_ == 0) Sweep();
  }

  void Fire(Args... args) const {
    const Walk walk{*this};
    // By index, so that a handler which adds another does not pull the list from under the walk.
    for (size_t i = 0; i < handlers_.size(); ++i)
      if (!handlers_[i].removed) handlers_[i].method->Invoke(args...);
  }

  void Clear() noexcept { handlers_.clear(); }

 private:
  struct Handler {
    std::unique_ptr<MethodItem<void(Args...)>> method;
    bool removed = false;
  };

  // Counts the walks under way, and sweeps after the last.
  class Walk {
   public:
    explicit Walk(const Event& event) noexcept : event_{event} { ++event_.firing_; }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    ~Walk() {
      if (--event_.firing_ == 0) event_.Sweep();
    }

   private:
    const Event& event_;
  };

  void Sweep() const noexcept {
    std::erase_if(handlers_, [](const Handler& handler) { return handler.removed; });
  }

  mutable std::vector<Handler> handlers_;
  mutable int firing_ = 0;
};

}  // namespace Helper
