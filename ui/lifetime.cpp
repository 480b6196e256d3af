#include "ui/lifetime.h"

#include <utility>

namespace ZarnUI {
namespace {

int g_depth = 0;
// Linked through the objects themselves, because deleting must not allocate.
Retirable* g_waiting = nullptr;

}  // namespace

void* Retirable::operator new(std::size_t size) { return ::operator new(size); }

void Retirable::operator delete(void* storage) noexcept { ::operator delete(storage); }

void Retirable::operator delete(Retirable* object, std::destroying_delete_t) noexcept {
  object->Retire();
  if (g_depth == 0)
    object->Destroy();
  else
    object->nextWaiting_ = std::exchange(g_waiting, object);
}

void Retirable::Retire() noexcept {
  if (!std::exchange(retired_, true)) OnRetired();
}

void Retirable::Destroy() noexcept {
  void* const storage = dynamic_cast<void*>(this);
  this->~Retirable();
  ::operator delete(storage);
}

DispatchScope::DispatchScope() noexcept { ++g_depth; }

DispatchScope::~DispatchScope() {
  if (--g_depth > 0) return;
  while (g_waiting) std::exchange(g_waiting, g_waiting->nextWaiting_)->Destroy();
}

}  // namespace ZarnUI
