#pragma once

#include "framework/core/reference.h"

// References that an object keeps for its own lifetime.
class IPropertyList {
 public:
  virtual ~IPropertyList() = default;
  virtual bool Add(IReference* reference) = 0;
  // Releases one entry of the reference; false if there is none.
  virtual bool Remove(IReference* reference) = 0;
  virtual bool Clear() = 0;
};

// Add and Remove take no lock and may run on any threads at once, because Remove empties a node but never unlinks it.
// Clear must run alone, and leaves the list as new.
class IPropertyList_Impl : public IPropertyList {
 public:
  ~IPropertyList_Impl() override { IPropertyList_Impl::Clear(); }

  bool Add(IReference* reference) override;
  bool Remove(IReference* reference) override;
  bool Clear() override;

 private:
  struct Node {
    std::atomic<IReference*> entry = nullptr;
    std::atomic<Node*> next = nullptr;
  };

  Node head_;  // A sentinel, so that Add always has a node to link to.
  std::atomic<Node*> tail_ = &head_;
};
