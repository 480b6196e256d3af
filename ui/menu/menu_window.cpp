#include "ui/menu/menu_window.h"

#include "platform/com/guard.h"
#include "ui/draw/drawing.h"
#include "ui/menu/menu.h"
#include "ui/skin/skin_manager.h"
#include "ui/window/subclass_map.h"

namespace ZarnUI {
namespace {

bool IsPopupMenu(HWND window) noexcept {
  wchar_t name[10]{};
  GetClassNameW(window, name, std::size(name));
  return std::wstring_view{name} == L"#32768";
}

}  // namespace

HHOOK g_menuHook = nullptr;

LRESULT CALLBACK CSkinManager::MenuWindowHook(int code, WPARAM wParam, LPARAM lParam) {
  const auto* const sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  CSubclassWndMap& map = GetSubclassWndMap();
  if (code == HC_ACTION && sent->message == WM_CREATE && IsPopupMenu(sent->hwnd) && !map.Find(sent->hwnd))
    com::Guard([&] { map.Add(sent->hwnd, std::make_unique<CZarnMenuFrame>()); });
  return CallNextHookEx(g_menuHook, code, wParam, lParam);
}

LRESULT CZarnMenuFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const auto dc = reinterpret_cast<HDC>(wParam);
  LRESULT result = 0;
  switch (message) {
    case WM_ERASEBKGND: return OnEraseBkgnd(dc);
    case WM_WINDOWPOSCHANGING:
      if (!menu_ || !menu_->HasOwnPlacement()) result = DefWindowProc();
      OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam));
      return result;
    case WM_NCCALCSIZE: OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)); return 0;
    case WM_NCPAINT:
      if (!IsInitialized()) break;
      PaintWindow();
      return 0;
    // The system prints a menu that it fades or slides in.
    case WM_PRINT:
      result = DefWindowProc();
      if (IsInitialized()) DrawAround(dc, clientImage_ ? HDC{*clientImage_} : nullptr);
      return result;
    case WM_PRINTCLIENT:
      result = DefWindowProc();
      KeepClientImage(dc);
      return result;
    default: break;
  }
  return DefWindowProc();
}

void CZarnMenuFrame::FindMenu() noexcept {
  const auto handle = reinterpret_cast<HMENU>(SendMessageW(hwnd_, MN_GETHMENU, 0, 0));
  MENUINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIM_MENUDATA;
  if (!handle || !GetMenuInfo(handle, &info)) return;
  auto* const menu = reinterpret_cast<CZarnMenu*>(info.dwMenuData);
  if (!menu || !menu->GetMenuSkin()) return;
  menuSkin_ = menu->GetMenuSkin();
  menu_ = menu;
}

void CZarnMenuFrame::OnWindowPosChanging(WINDOWPOS* position) {
  if (!IsInitialized()) FindMenu();
  if (!IsInitialized()) return GetSubclassWndMap().Remove(this);
  // The skin's border takes the place of the system's.
  const RECT margins = Margins();
  position->cx += margins.left + margins.right - 2 * GetSystemMetrics(SM_CXDLGFRAME);
  position->cy += margins.top + margins.bottom - 2 * GetSystemMetrics(SM_CYDLGFRAME);
}

LRESULT CZarnMenuFrame::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
  if (!calcValidRects || !IsInitialized()) return DefWindowProc();
  params->rgrc[0] = Deflated(params->rgrc[0], Margins());
  return 0;
}

const CMenuSidebar* CZarnMenuFrame::ShownSidebar(MenuSide side) const noexcept {
  return menu_->GetSidebarSlot(side)->present ? menuSkin_->FindSidebar(side) : nullptr;
}

int CZarnMenuFrame::Thickness(MenuSide side) const noexcept {
  const CMenuSidebar* const bar = ShownSidebar(side);
  if (!bar) return 0;
  return side == MenuSide::Left ? bar->width : bar->height;
}

RECT CZarnMenuFrame::Margins() const noexcept {
  const RECT& border = menuSkin_->frame.margins;
  return {border.left + Thickness(MenuSide::Left), border.top + Thickness(MenuSide::Top), border.right,
          border.bottom + Thickness(MenuSide::Bottom)};
}

void CZarnMenuFrame::DrawFrame(HDC dc) {
  if (!IsInitialized()) return;
  const CMenuFrame& frame = menuSkin_->frame;
  const RECT window = AtOrigin(WindowRectOf(hwnd_));
  const RECT inner = Deflated(window, frame.margins);
  const RECT items = Deflated(window, Margins());

  const CSkinManager& skin = *menu_->GetSkin();
  DrawMenuImage(skin, dc, {0, 0, inner.left, window.bottom}, frame.FindLayer(L"left"));
  DrawMenuImage(skin, dc, {0, 0, window.right, inner.top}, frame.FindLayer(L"top"));
  DrawMenuImage(skin, dc, {inner.right, 0, window.right, window.bottom}, frame.FindLayer(L"right"));
  DrawMenuImage(skin, dc, {0, inner.bottom, window.right, window.bottom}, frame.FindLayer(L"bottom"));

  DrawSidebar(dc, MenuSide::Top, {inner.left, inner.top, inner.right, items.top});
  DrawSidebar(dc, MenuSide::Left, {inner.left, inner.top, items.left, inner.bottom});
  DrawSidebar(dc, MenuSide::Bottom, {inner.left, items.bottom, inner.right, inner.bottom});
}

void CZarnMenuFrame::DrawSidebar(HDC dc, MenuSide side, const RECT& area) const {
  const CMenuSidebar* const bar = ShownSidebar(side);
  if (!bar) return;
  for (int i = 0; i < bar->GetLayerCount(); ++i) {
    DrawMenuImage(*menu_->GetSkin(), dc, area, bar->GetLayerAt(i));
    DrawMenuText(*menu_->GetSkin(), menu_->GetSidebarSlot(side)->text, dc, area, bar->GetLayerAt(i));
  }
}

// The frame, with a picture of the client area in its place.
void CZarnMenuFrame::DrawAround(HDC dc, HDC items) {
  DrawFrame(dc);
  CopyPixels(dc, TopLeft(Margins()), items, ClientRectOf(hwnd_));
}

void CZarnMenuFrame::PaintWindow() {
  const win::WindowDC dc{hwnd_, win::WindowDC::Area::Whole};
  const RECT window = AtOrigin(WindowRectOf(hwnd_));
  const RECT client = ClientRectOf(hwnd_);
  const win::Canvas whole{dc, window.right, window.bottom};
  const win::Canvas items{dc, client.right, client.bottom};
  if (!whole || !items) return;
  SendMessageW(hwnd_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(HDC{items}), 0);
  DrawAround(whole, items);
  CopyPixels(dc, {}, whole, window);
}

void CZarnMenuFrame::KeepClientImage(HDC source) {
  const RECT client = ClientRectOf(hwnd_);
  CopyPixels(clientImage_.emplace(source, client.right, client.bottom), {}, source, client);
}

}  // namespace ZarnUI
