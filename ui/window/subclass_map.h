#pragma once

#include <windows.h>

#include <map>
#include <memory>

namespace ZarnUI {

class CZarnSubclassWnd;

// Owns the objects that have taken over windows. A handle is in the map exactly while the toolkit's procedure is
// installed on its window. User-interface thread only.
class CSubclassWndMap {
 public:
  CSubclassWndMap();
  ~CSubclassWndMap();

  // Gives the object its window. If that has an object already, the new one is deleted.
  void Add(HWND window, std::unique_ptr<CZarnSubclassWnd> object);
  CZarnSubclassWnd* Find(HWND window) const noexcept;
  // Gives the window its procedure back and deletes the object, which may be the caller: see ui/lifetime.h.
  void Remove(CZarnSubclassWnd* object) noexcept;
  // Releases every window, and has it repaint without the skin.
  void Clear() noexcept;

 private:
  std::map<HWND, std::unique_ptr<CZarnSubclassWnd>> objects_;
};

// The process-wide map. It is cleared when the module is unloaded.
CSubclassWndMap& GetSubclassWndMap() noexcept;

}  // namespace ZarnUI
