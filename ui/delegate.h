#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace Helper {

struct MethodItemBase {
  virtual ~MethodItemBase() = default;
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
  BoundedMethod(T* object, R (T::*member)(Args...)) noexcept : object_{object}, member_{member} {}

  void Invoke(Args... args) override { (object_->*member_)(args...); }

 private:
  T* object_;
  R (T::*member_)(Args...);
};

template <class Sig>
class Event;

// Handlers that are called in the order in which they were added. A bound object must outlive the event.
template <class... Args>
class Event<void(Args...)> {
 public:
  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // event.Add(std::pair{this, &Owner::OnSomething}); the member may be one of a base class.
  template <class Object, class T>
  void Add(std::pair<Object*, void (T::*)(Args...)> method) {
    handlers_.push_back(std::make_unique<BoundedMethod<T, void, void(Args...)>>(method.first, method.second));
  }

  void Fire(Args... args) const {
    // By index, so that a handler which adds another does not pull the list from under the walk.
    for (size_t i = 0; i < handlers_.size(); ++i) handlers_[i]->Invoke(args...);
  }

  void Clear() noexcept { handlers_.clear(); }

 private:
  std::vector<std::unique_ptr<MethodItem<void(Args...)>>> handlers_;
};

}  // namespace Helper
