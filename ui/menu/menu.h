#pragma once

#include <windows.h>

#include <string>

#include "ui/menu/menu_skin.h"

namespace ZarnUI {

class CSkinManager;

// Both do nothing for a null layer, or for one of another kind.
void DrawMenuImage(const CSkinManager& skin, HDC dc, const RECT& area, DrawAttribute* layer);
void DrawMenuText(const CSkinManager& skin, const std::wstring& text, HDC dc, RECT area, DrawAttribute* layer);

// Measures and draws the items of one popup menu with a menu skin, and carries the texts of its side bars. It must
// outlive the windows that show the menu. To skin a menu:
// - make its items owner-drawn, and this object the skin manager's menu painter;
// - store this object's address as the menu's data (MIM_MENUDATA);
// - have CSkinManager::MenuWindowHook installed while the menu opens.
class CZarnMenu {
 public:
  struct SidebarSlot {
    bool present = false;
    std::wstring text;
  };

  // Owns none of the three. Without a menu skin it measures and draws nothing.
  CZarnMenu(CSkinManager& skin, const CZarnMenuSkin* menuSkin, HMENU menu) noexcept
      : skin_{&skin}, menuSkin_{menuSkin}, menu_{menu} {}
  virtual ~CZarnMenu() = default;

  virtual void DrawItem(DRAWITEMSTRUCT* item);
  virtual void MeasureItem(MEASUREITEMSTRUCT* item);

  CSkinManager* GetSkin() const noexcept { return skin_; }
  const CZarnMenuSkin* GetMenuSkin() const noexcept { return menuSkin_; }
  // Null for anything but the three sides.
  SidebarSlot* GetSidebarSlot(MenuSide side) noexcept;

  // With its own placement, the system has no say in where the menu's window goes.
  bool HasOwnPlacement() const noexcept { return ownPlacement_; }
  void SetOwnPlacement(bool own) noexcept { ownPlacement_ = own; }

 private:
  void DrawMark(HDC dc, const RECT& box, std::wstring_view name) const;

  SidebarSlot left_;
  SidebarSlot top_;
  SidebarSlot bottom_;
  bool ownPlacement_ = false;
  CSkinManager* skin_;
  const CZarnMenuSkin* menuSkin_;
  HMENU menu_;
};

}  // namespace ZarnUI
