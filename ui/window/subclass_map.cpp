#include "ui/window/subclass_map.h"

#include "ui/window/subclass_wnd.h"

namespace ZarnUI {
namespace {

CSubclassWndMap g_subclassWndMap;

WNDPROC InstallProcedure(HWND window, WNDPROC procedure) noexcept {
  return reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

}  // namespace

CSubclassWndMap& GetSubclassWndMap() noexcept { return g_subclassWndMap; }

CSubclassWndMap::CSubclassWndMap() = default;

CSubclassWndMap::~CSubclassWndMap() { Clear(); }

void CSubclassWndMap::Add(HWND window, std::unique_ptr<CZarnSubclassWnd> object) {
  if (!window) return;
  const auto [entry, added] = objects_.try_emplace(window, std::move(object));
  if (!added) return;
  entry->second->hwnd_ = window;
  entry->second->previousProc_ = InstallProcedure(window, SubclassWndProc);
}

CZarnSubclassWnd* CSubclassWndMap::Find(HWND window) const noexcept {
  const auto entry = objects_.find(window);
  return entry == objects_.end() ? nullptr : entry->second.get();
}

void CSubclassWndMap::Remove(CZarnSubclassWnd* object) noexcept {
  if (!object || Find(object->hwnd_) != object) return;
  InstallProcedure(object->hwnd_, object->previousProc_);
  // The entry is out of the map before the object goes, because its controls look their window up as they go.
  const auto entry = objects_.extract(object->hwnd_);
}

void CSubclassWndMap::Clear() noexcept {
  while (!objects_.empty()) {
    const HWND window = objects_.begin()->first;
    Remove(objects_.begin()->second.get());
    InvalidateRect(window, nullptr, TRUE);
  }
}

}  // namespace ZarnUI
