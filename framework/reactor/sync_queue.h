#pragma once

#include <climits>
#include <list>
#include <memory>

#include "framework/core/lock.h"
#include "platform/win/handle.h"

// A blocking first-in, first-out queue for any number of threads. It is closed until Open; Close wakes every waiter,
// and the elements that it finds stay until the queue is destroyed.
template <class Element>
class CSyncQueue : public CCrtSection {
 public:
  static constexpr LONG kUnlimited = 0;

  ~CSyncQueue() override { Close(); }

  bool Open(LONG capacity) {
    const CLockGuard guard{*this};
    if (signals_) return false;
    auto signals = std::make_shared<Signals>();
    signals->freeSlots.Reset(
        CreateSemaphoreW(nullptr, capacity == kUnlimited ? LONG_MAX : capacity, LONG_MAX, nullptr));
    signals->usedSlots.Reset(CreateSemaphoreW(nullptr, 0, LONG_MAX, nullptr));
    signals->closed.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!signals->freeSlots || !signals->usedSlots || !signals->closed) return false;
    signals_ = std::move(signals);
    return true;
  }

  void Close() {
    const CLockGuard guard{*this};
    if (const auto signals = std::move(signals_)) SetEvent(signals->closed);
  }

  bool Push(const Element& element) {
    std::list<Element> node{element};  // First, so that running out of memory changes nothing.
    return Move(&Signals::freeSlots, &Signals::usedSlots, INFINITE, [&] {
      elements_.splice(elements_.end(), node);
      return true;
    });
  }

  bool Pop(Element& element) { return PopWithin(INFINITE, element); }
  bool TryPop(Element& element) { return PopWithin(0, element); }

  size_t GetCount() {
    const CLockGuard guard{*this};
    return elements_.size();
  }

 private:
  // Shared with every caller that waits on them: a handle must not be closed under a wait.
  struct Signals {
    win::Handle freeSlots;
    win::Handle usedSlots;
    win::Handle closed;
  };

  bool PopWithin(DWORD ms, Element& element) {
    return Move(&Signals::usedSlots, &Signals::freeSlots, ms, [&] {
      if (elements_.empty()) return false;
      element = std::move(elements_.front());
      elements_.pop_front();
      return true;
    });
  }

  // Takes a count from one semaphore, changes the list under the lock, and gives the count to the other.
  template <class Change>
  bool Move(win::Handle Signals::*from, win::Handle Signals::*to, DWORD ms, Change change) {
    const std::shared_ptr<Signals> signals = GetSignals();
    if (!signals) return false;
    const HANDLE either[] = {(*signals).*from, signals->closed};
    if (WaitForMultipleObjects(std::size(either), either, FALSE, ms) != WAIT_OBJECT_0) return false;
    if (const CLockGuard guard{*this}; signals != signals_ || !change()) return false;
    return ReleaseSemaphore((*signals).*to, 1, nullptr);
  }

  std::shared_ptr<Signals> GetSignals() {
    const CLockGuard guard{*this};
    return signals_;
  }

  std::list<Element> elements_;
  std::shared_ptr<Signals> signals_;  // Null while closed.
};
