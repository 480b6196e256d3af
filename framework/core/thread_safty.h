#pragma once

#include <atomic>

// A re-entrant try-lock whose owner is the number of a worker's slot. It keeps the tasks of one stream on one worker at
// a time, and anyone may take a further level on the owner's behalf.
class IThreadSafty {
 public:
  // The last owner, if the lock is free.
  virtual int GetOwner() const = 0;
  virtual bool TryLock(int owner) = 0;
  // Returns the levels that are left.
  virtual int Unlock() = 0;
  virtual ~IThreadSafty() = default;
};

class IThreadSaftyImpl : public IThreadSafty {
 public:
  int GetOwner() const override { return state_.load().owner; }

  bool TryLock(int owner) override {
    State seen = state_;
    do {
      if (seen.count != 0 && seen.owner != owner) return false;
    } while (!state_.compare_exchange_weak(seen, {seen.count + 1, owner}));
    return true;
  }

  int Unlock() override {
    State seen = state_;
    while (!state_.compare_exchange_weak(seen, {seen.count - 1, seen.owner})) continue;
    return seen.count - 1;
  }

 private:
  // One atomic value: if the owner trailed the count, a former owner could enter beside the new one.
  struct alignas(8) State {
    int count;
    int owner;
  };
  static_assert(std::atomic<State>::is_always_lock_free);

  std::atomic<State> state_{State{0, 0}};
};
