#include "ui/window/subclass_wnd.h"

#include <memory>
#include <utility>

#include "platform/com/guard.h"
#include "ui/window/subclass_map.h"

namespace ZarnUI {
namespace {

void ConvertCorners(decltype(::ClientToScreen)* convert, HWND window, RECT& rect) noexcept {
  POINT topLeft{rect.left, rect.top};
  POINT bottomRight{rect.right, rect.bottom};
  convert(window, &topLeft);
  convert(window, &bottomRight);
  rect = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

}  // namespace

MSG g_CurrentMsg{};

LRESULT CALLBACK SubclassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CZarnSubclassWnd* const object = GetSubclassWndMap().Find(window);
  if (!object) return ::DefWindowProcW(window, message, wParam, lParam);

  const MSG outer = std::exchange(g_CurrentMsg, {window, message, wParam, lParam, g_CurrentMsg.time, g_CurrentMsg.pt});
  LRESULT result = 0;
  if (message == WM_NCDESTROY) {
    const WNDPROC previous = object->previousProc_;
    GetSubclassWndMap().Remove(object);
    result = CallWindowProcW(previous, window, message, wParam, lParam);
  } else {
    const DispatchScope dispatching;
    com::Guard([&] { result = object->WindowProc(message, wParam, lParam); });
  }
  g_CurrentMsg = outer;
  return result;
}

void CZarnSubclassWnd::Subclass(HWND window, int templateId) {
  templateId_ = templateId;
  GetSubclassWndMap().Add(window, std::unique_ptr<CZarnSubclassWnd>{this});
}

void CZarnSubclassWnd::Unsubclass(HWND window) noexcept {
  CSubclassWndMap& map = GetSubclassWndMap();
  map.Remove(map.Find(window));
}

void CZarnSubclassWnd::ClientToScreen(RECT* rect) const noexcept { ConvertCorners(::ClientToScreen, hwnd_, *rect); }

void CZarnSubclassWnd::ScreenToClient(RECT* rect) const noexcept { ConvertCorners(::ScreenToClient, hwnd_, *rect); }

LRESULT CZarnSubclassWnd::DefWindowProc() {
  const MSG& current = g_CurrentMsg;
  // A procedure that has seen WM_NCDESTROY may have freed all that it knew of the window.
  if (!IsWindow(current.hwnd)) return 0;
  return CallWindowProcW(previousProc_, current.hwnd, current.message, current.wParam, current.lParam);
}

LRESULT CZarnSubclassWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const auto word = static_cast<UINT>(wParam);
  const auto flag = static_cast<BOOL>(wParam);
  const auto window = reinterpret_cast<HWND>(wParam);
  const POINT point = UnpackPoint(lParam);

  switch (message) {
    case WM_NCRBUTTONUP: OnNcRButtonUp(word, point); break;
    case WM_NCRBUTTONDOWN: OnNcRButtonDown(word, point); break;
    case WM_NCRBUTTONDBLCLK: OnNcRButtonDblClk(word, point); break;
    case WM_NCMOUSEMOVE: OnNcMouseMove(word, point); break;
    case WM_NCMOUSELEAVE: OnNcMouseLeave(word, point); break;
    case WM_NCLBUTTONUP: OnNcLButtonUp(word, point); break;
    case WM_NCLBUTTONDOWN: OnNcLButtonDown(word, point); break;
    case WM_NCLBUTTONDBLCLK: OnNcLButtonDblClk(word, point); break;
    case WM_NCHITTEST: return OnNcHitTest(point);
    case WM_NCACTIVATE: return OnNcActivate(flag);
    case WM_NCCALCSIZE: OnNcCalcSize(flag, reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)); break;
    case WM_NCPAINT: OnNcPaint(reinterpret_cast<HRGN>(wParam)); break;
    case WM_SETICON: return OnSetIcon(wParam, lParam);
    case WM_TIMER: OnTimer(wParam); break;
    case WM_SETTEXT: OnSetText(wParam, lParam); break;
    case WM_ENABLE: OnEnable(flag); break;
    case WM_ACTIVATE: OnActivate(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam)); break;
    case WM_SHOWWINDOW: OnShowWindow(flag, static_cast<UINT>(lParam)); break;
    case WM_PAINT: OnPaint(); break;
    case WM_SIZE: OnSize(word, LOWORD(lParam), HIWORD(lParam)); break;
    case WM_SIZING: OnSizing(word, reinterpret_cast<RECT*>(lParam)); break;
    case WM_ERASEBKGND: return OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
    case WM_SETCURSOR: return OnSetCursor(window, LOWORD(lParam), HIWORD(lParam));
    case WM_SETFOCUS: OnSetFocus(window); break;
    case WM_KILLFOCUS: OnKillFocus(window); break;
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); break;
    case WM_MOUSEMOVE: OnMouseMove(word, point); break;
    case WM_MOUSELEAVE: OnMouseLeave(word, point); break;
    case WM_MOUSEWHEEL: OnMouseWheel(LOWORD(wParam), HIWORD(wParam), point); break;
    case WM_MOUSEHOVER: OnMouseHover(word, point); break;
    case WM_LBUTTONDOWN: OnLButtonDown(word, point); break;
    case WM_LBUTTONUP: OnLButtonUp(word, point); break;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(word, point); break;
    case WM_RBUTTONDOWN: OnRButtonDown(word, point); break;
    case WM_RBUTTONUP: OnRButtonUp(word, point); break;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(word, point); break;
    case WM_HSCROLL: OnHScroll(wParam, lParam); break;
    case WM_DRAWITEM: return OnDrawItem(word, reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    case WM_MEASUREITEM: OnMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)); break;
    case WM_SYSCOMMAND: OnSysCommand(word, lParam); break;
    case WM_CAPTURECHANGED: OnCaptureChanged(wParam, lParam); break;
    case WM_DESTROY: OnDestroy(); break;
    case WM_KEYDOWN: OnKeyDown(wParam, lParam); break;
    default: return DefWindowProc();
  }
  return 0;
}

}  // namespace ZarnUI
