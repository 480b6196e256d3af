#pragma once

#include <windows.h>

#include <optional>

#include "platform/win/gdi.h"
#include "ui/menu/menu_skin.h"
#include "ui/window/subclass_wnd.h"

namespace ZarnUI {

class CZarnMenu;

// Where whoever installs CSkinManager::MenuWindowHook keeps its handle.
extern HHOOK g_menuHook;

// Takes over the system's window of a popup menu: it makes room for the menu skin's border and side bars, and draws
// them around the items. It lets go of a window whose menu turns out to have no skin. The handle map owns it.
class CZarnMenuFrame : public CZarnSubclassWnd {
 public:
  LRESULT OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) override;
  LRESULT OnEraseBkgnd(HDC) override { return TRUE; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The context's origin is the window's top-left corner.
  virtual void DrawFrame(HDC dc);

  // May delete this object.
  void OnWindowPosChanging(WINDOWPOS* position);

 private:
  bool IsInitialized() const noexcept { return menuSkin_ != nullptr; }
  void FindMenu() noexcept;
  // Null unless the menu asks for the bar and the skin has it.
  const CMenuSidebar* ShownSidebar(MenuSide side) const noexcept;
  // How thick the bar is across its side; 0 if it is not shown.
  int Thickness(MenuSide side) const noexcept;
  // From the window's edges to the items': the border and the side bars.
  RECT Margins() const noexcept;
  void DrawSidebar(HDC dc, MenuSide side, const RECT& area) const;
  void DrawAround(HDC dc, HDC items);
  void PaintWindow();
  void KeepClientImage(HDC source);

  const CZarnMenuSkin* menuSkin_ = nullptr;  // Both or neither.
  CZarnMenu* menu_ = nullptr;
  std::optional<win::Canvas> clientImage_;  // The items, as the system last printed them.
};

}  // namespace ZarnUI
