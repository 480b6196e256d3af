#include "ui/menu/menu.h"

#include <algorithm>

#include "ui/draw/drawing.h"
#include "ui/skin/skin_manager.h"

namespace ZarnUI {
namespace {

// The strip at the right of every item, for the arrow of a submenu.
constexpr int kArrowWidth = 20;

MENUITEMINFOW ItemInfo(HMENU menu, UINT command, UINT mask) noexcept {
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = mask;
  GetMenuItemInfoW(menu, command, FALSE, &info);
  return info;
}

std::wstring ItemText(HMENU menu, UINT command) {
  wchar_t text[MAX_PATH + 1]{};
  GetMenuStringW(menu, command, text, std::size(text), MF_BYCOMMAND);
  return text;
}

std::wstring_view StateWord(UINT itemState) noexcept {
  if (itemState & ODS_DISABLED) return L"disable";
  return itemState & ODS_SELECTED ? L"hot" : L"normal";
}

}  // namespace

void DrawMenuImage(const CSkinManager& skin, HDC dc, const RECT& area, DrawAttribute* layer) {
  skin.DrawImage(dc, area, LayerAs<ImageAttribute>(layer), false, kOpaque);
}

void DrawMenuText(const CSkinManager& skin, const std::wstring& text, HDC dc, RECT area, DrawAttribute* layer) {
  const auto* const style = LayerAs<TextAttribute>(layer);
  if (!style) return;
  const win::SavedState saved{dc};
  const win::Selection font{dc, skin.FindFont(style->font)};
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, skin.ParseColor(style->textcolor));
  area.left += style->left;
  area.top += style->top;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, TextFormat(*style));
}

CZarnMenu::SidebarSlot* CZarnMenu::GetSidebarSlot(MenuSide side) noexcept {
  switch (side) {
    case MenuSide::Left: return &left_;
    case MenuSide::Top: return &top_;
    case MenuSide::Bottom: return &bottom_;
    case MenuSide::None: break;
  }
  return nullptr;
}

void CZarnMenu::MeasureItem(MEASUREITEMSTRUCT* item) {
  if (item->CtlType != ODT_MENU || !menuSkin_) return;
  if (ItemInfo(menu_, item->itemID, MIIM_TYPE).fType & MFT_SEPARATOR) {
    item->itemHeight = menuSkin_->GetSeparatorHeight();
    item->itemWidth = 0;
    return;
  }

  const CMenuItem& look = menuSkin_->item;
  const auto* const style = LayerAs<TextAttribute>(look.caption.FindLayer(L"normal"));
  const win::WindowDC screen{nullptr};
  const win::Selection font{screen, style ? skin_->FindFont(style->font) : nullptr};
  item->itemHeight = look.height;
  item->itemWidth = TextExtent(screen, ItemText(menu_, item->itemID)).cx + look.iconwidth + kArrowWidth;
  if (look.maxwidth != 0) item->itemWidth = std::min<UINT>(item->itemWidth, look.maxwidth);
}

void CZarnMenu::DrawItem(DRAWITEMSTRUCT* item) {
  if (item->CtlType != ODT_MENU || !menuSkin_) return;
  const auto menu = reinterpret_cast<HMENU>(item->hwndItem);
  const MENUITEMINFOW info = ItemInfo(menu, item->itemID, MIIM_FTYPE | MIIM_CHECKMARKS | MIIM_SUBMENU | MIIM_STATE);
  const CMenuItem& look = menuSkin_->item;
  const HDC dc = item->hDC;
  const RECT& area = item->rcItem;
  if (info.fType & MFT_SEPARATOR) {
    DrawMenuImage(*skin_, dc, area, look.FindLayer(L"normal"));
    DrawMenuImage(*skin_, dc, area, menuSkin_->FindLayer(L"separator"));
    return;
  }

  const std::wstring_view state = StateWord(item->itemState);
  const LONG textLeft = area.left + look.iconwidth;
  DrawMenuImage(*skin_, dc, area, look.FindLayer(state));
  if (item->itemState & ODS_CHECKED)
    DrawMark(dc, {area.left, area.top, textLeft, area.bottom}, info.hbmpChecked ? L"radio" : L"check");
  if (info.hSubMenu) {
    const RECT strip{area.right - kArrowWidth, area.top, area.right, area.bottom};
    DrawMark(dc, strip, L"popup");
    // The system draws an arrow of its own once this returns.
    ExcludeClipRect(dc, strip.left, strip.top, strip.right, strip.bottom);
  }
  DrawMenuText(*skin_, ItemText(menu, item->itemID), dc, {textLeft, area.top, area.right, area.bottom},
               look.caption.FindLayer(state));
}

void CZarnMenu::DrawMark(HDC dc, const RECT& box, std::wstring_view name) const {
  ImageAttribute* const mark = menuSkin_->FindImageLayer(name);
  if (!mark) return;
  const int dx = (RectWidth(box) - RectWidth(mark->rectpos)) / 2;
  const int dy = (RectHeight(box) - RectHeight(mark->rectpos)) / 2;
  DrawMenuImage(*skin_, dc, Deflated(box, {dx, dy, dx, dy}), mark);
}

}  // namespace ZarnUI
