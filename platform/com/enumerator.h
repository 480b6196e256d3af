#pragma once

#include <algorithm>
#include <vector>

#include "platform/com/object.h"

namespace com {

// An IEnumXxx over a snapshot. `Item` owns one element, and its `CopyTo(Element*)` hands out a counted copy.
template <class Interface, class Element, class Item>
class Enumerator : public ObjectRoot, public Interface {
 public:
  explicit Enumerator(std::vector<Item> items, size_t next = 0) : items_{std::move(items)}, next_{next} {}

  STDMETHODIMP Next(ULONG count, Element* elements, ULONG* fetched) override {
    if (!elements || (!fetched && count != 1)) return E_POINTER;
    ULONG copied = 0;
    while (copied < count && next_ < items_.size()) items_[next_++].CopyTo(&elements[copied++]);
    if (fetched) *fetched = copied;
    return copied == count ? S_OK : S_FALSE;
  }

  STDMETHODIMP Skip(ULONG count) override {
    const size_t skipped = std::min<size_t>(count, items_.size() - next_);
    next_ += skipped;
    return skipped == count ? S_OK : S_FALSE;
  }

  STDMETHODIMP Reset() override {
    next_ = 0;
    return S_OK;
  }

  STDMETHODIMP Clone(Interface** clone) override { return CreateOut<Enumerator>(clone, items_, next_); }

 protected:
  IUnknown* FindInterface(REFIID iid) noexcept override { return Offer<Interface>(iid, this); }

 private:
  const std::vector<Item> items_;
  size_t next_;
};

}  // namespace com
