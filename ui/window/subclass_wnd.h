#pragma once

#include <windows.h>

#include "ui/lifetime.h"

namespace ZarnUI {

// The message that the innermost SubclassWndProc is dispatching.
extern MSG g_CurrentMsg;

// The procedure of every subclassed window.
LRESULT CALLBACK SubclassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Takes over an existing window and cracks its messages into handlers, each of which by default passes the message on
// to the window's own procedure. Points are in client coordinates, except in the non-client messages and the wheel's.
class CZarnSubclassWnd : public Retirable {
 public:
  ~CZarnSubclassWnd() override = default;

  virtual LRESULT OnNcRButtonUp(UINT /*hitCode*/, POINT) { return DefWindowProc(); }
  virtual LRESULT OnNcRButtonDown(UINT /*hitCode*/, POINT) { return DefWindowProc(); }
  virtual LRESULT OnNcRButtonDblClk(UINT /*hitCode*/, POINT) { return DefWindowProc(); }
  virtual LRESULT OnNcMouseMove(UINT /*hitCode*/, POINT) { return DefWindowProc(); }
  virtual LRESULT OnNcMouseLeave(UINT, POINT) { return DefWindowProc(); }
  virtual LRESULT OnNcLButtonUp(UINT /*hitCode*/, POINT) { return DefWindowProc(); }
  virtual LRESULT OnNcLButtonDown(UINT /*hitCode*/, POINT) { return DefWindowProc(); }
  virtual LRESULT OnNcLButtonDblClk(UINT /*hitCode*/, POINT) { return DefWindowProc(); }
  virtual LRESULT OnNcHitTest(POINT) { return DefWindowProc(); }
  virtual LRESULT OnNcActivate(BOOL /*active*/) { return DefWindowProc(); }
  virtual LRESULT OnNcCalcSize(BOOL /*calcValidRects*/, NCCALCSIZE_PARAMS*) { return DefWindowProc(); }
  virtual LRESULT OnNcPaint(HRGN /*update*/) { return DefWindowProc(); }
  virtual LRESULT OnSetIcon(WPARAM, LPARAM) { return DefWindowProc(); }
  virtual LRESULT OnTimer(UINT_PTR /*id*/) { return DefWindowProc(); }
  virtual LRESULT OnSetText(WPARAM, LPARAM) { return DefWindowProc(); }
  virtual LRESULT OnEnable(BOOL /*enabled*/) { return DefWindowProc(); }
  virtual LRESULT OnActivate(UINT /*state*/, HWND /*other*/, BOOL /*minimized*/) { return DefWindowProc(); }
  virtual LRESULT OnShowWindow(BOOL /*show*/, UINT /*status*/) { return DefWindowProc(); }
  virtual LRESULT OnPaint() { return DefWindowProc(); }
  virtual LRESULT OnSize(UINT /*type*/, int /*width*/, int /*height*/) { return DefWindowProc(); }
  virtual LRESULT OnSizing(UINT /*edge*/, RECT*) { return DefWindowProc(); }
  virtual LRESULT OnEraseBkgnd(HDC) { return DefWindowProc(); }
  virtual LRESULT OnSetCursor(HWND, UINT /*hitCode*/, UINT /*mouseMessage*/) { return DefWindowProc(); }
  virtual LRESULT OnSetFocus(HWND /*loser*/) { return DefWindowProc(); }
  virtual LRESULT OnKillFocus(HWND /*winner*/) { return DefWindowProc(); }
  virtual LRESULT OnReserved1(WPARAM, LPARAM) { return DefWindowProc(); }
  virtual LRESULT OnGetMinMaxInfo(MINMAXINFO*) { return DefWindowProc(); }
  virtual LRESULT OnMouseMove(UINT /*keys*/, POINT) { return DefWindowProc(); }
  virtual LRESULT OnMouseLeave(UINT, POINT) { return DefWindowProc(); }
  virtual LRESULT OnMouseWheel(UINT /*keys*/, WORD /*delta*/, POINT) { return DefWindowProc(); }
  virtual LRESULT OnMouseHover(UINT /*keys*/, POINT) { return DefWindowProc(); }
  virtual LRESULT OnLButtonDown(UINT /*keys*/, POINT) { return DefWindowProc(); }
  virtual LRESULT OnLButtonUp(UINT /*keys*/, POINT) { return DefWindowProc(); }
  virtual LRESULT OnLButtonDblClk(UINT /*keys*/, POINT) { return DefWindowProc(); }
  virtual LRESULT OnRButtonDown(UINT /*keys*/, POINT) { return DefWindowProc(); }
  virtual LRESULT OnRButtonUp(UINT /*keys*/, POINT) { return DefWindowProc(); }
  virtual LRESULT OnRButtonDblClk(UINT /*keys*/, POINT) { return DefWindowProc(); }
  virtual LRESULT OnReserved2(WPARAM, LPARAM) { return DefWindowProc(); }
  virtual LRESULT OnHScroll(WPARAM, LPARAM) { return DefWindowProc(); }
  virtual LRESULT OnReserved3(WPARAM, WPARAM, LPARAM) { return DefWindowProc(); }
  virtual LRESULT OnReserved4(WPARAM, LPARAM) { return DefWindowProc(); }
  virtual LRESULT OnDrawItem(UINT /*id*/, DRAWITEMSTRUCT*) { return DefWindowProc(); }
  virtual LRESULT OnMeasureItem(MEASUREITEMSTRUCT*) { return DefWindowProc(); }
  virtual LRESULT OnReserved5(WPARAM, LPARAM) { return DefWindowProc(); }
  virtual LRESULT OnReserved6(WPARAM, LPARAM) { return DefWindowProc(); }
  virtual LRESULT OnReserved7(WPARAM, LPARAM) { return DefWindowProc(); }
  virtual LRESULT OnSysCommand(UINT /*command*/, LPARAM) { return DefWindowProc(); }
  virtual LRESULT OnCaptureChanged(WPARAM, LPARAM) { return DefWindowProc(); }
  virtual LRESULT OnDestroy() { return DefWindowProc(); }
  virtual LRESULT OnKeyDown(WPARAM /*key*/, LPARAM /*keyData*/) { return DefWindowProc(); }

  // Only OnNcHitTest, OnNcActivate, OnSetIcon, OnEraseBkgnd, OnSetCursor and OnDrawItem decide their message's result;
  // that of the other handlers' messages is 0.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Hands the message being dispatched, as it came, to the window's own procedure, unless the window is gone by now.
  virtual LRESULT DefWindowProc();

  // Hands this object, which must come from `new`, to the handle map.
  void Subclass(HWND window, int templateId);
  static void Unsubclass(HWND window) noexcept;

  HWND GetHwnd() const noexcept { return hwnd_; }
  void ClientToScreen(RECT* rect) const noexcept;
  void ScreenToClient(RECT* rect) const noexcept;

 protected:
  HWND hwnd_ = nullptr;
  WNDPROC previousProc_ = nullptr;
  int templateId_ = 0;

 private:
  friend class CSubclassWndMap;
  friend LRESULT CALLBACK SubclassWndProc(HWND, UINT, WPARAM, LPARAM);
};

// The signed coordinates that a mouse message packs into its lParam.
constexpr POINT UnpackPoint(LPARAM packed) noexcept {
  return {static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
}

}  // namespace ZarnUI
