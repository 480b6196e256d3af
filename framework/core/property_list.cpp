/*
 * Keeps counted references in a linked list that grows at its tail, where removed entries leave
 * empty nodes until Clear.
 */
#include "framework/core/property_list.h"

#include <memory>

bool IPropertyList_Impl::Add(IReference* reference) {
  if (!reference) return false;
  Node* const node = new Node{reference};
  // Counted before the node is linked, since another thread's Remove may release the entry as soon
  // as it can be reached.
  reference->AddRef();
  tail_.exchange(node)->next = node;
  return true;
}

bool IPropertyList_Impl::Remove(IReference* reference) {
  if (!reference) return false;
  for (Node* node = head_.next; node; node = node->next) {
    if (IReference* expected = reference; node->entry.compare_exchange_strong(expected, nullptr)) {
      reference->Release();
      return true;
    }
  }
  return false;
}

bool IPropertyList_Impl::Clear() {
  tail_ = &head_;
  for (std::unique_ptr<Node> node{head_.next.exchange(nullptr)}; node; node.reset(node->next)) {
    if (IReference* const entry = node->entry) entry->Release();
  }
  return true;
}
