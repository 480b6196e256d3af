#pragma once

#include <windows.h>

#include <memory>

#include "platform/win/gdi.h"
#include "ui/window/subclass_wnd.h"
#include "ui/window/tooltip.h"

namespace ZarnUI {

class CSkinManager;
class CZarnUIBase;
class CZarnWnd;

// The controller of one skinned window. It owns the window's tree of controls, paints it and lays it out, routes input
// and timers to it, and keeps its tooltips. The handle map owns the controller.
class CUIWnd : public CZarnSubclassWnd {
 public:
  CUIWnd();
  ~CUIWnd() override;

  // Null unless the window is skinned.
  static CUIWnd* FromHandle(HWND window) noexcept;

  LRESULT OnTimer(UINT_PTR id) override;
  LRESULT OnPaint() override;
  LRESULT OnSize(UINT type, int width, int height) override;
  LRESULT OnEraseBkgnd(HDC) override { return TRUE; }
  LRESULT OnSetCursor(HWND window, UINT hitCode, UINT mouseMessage) override;
  LRESULT OnGetMinMaxInfo(MINMAXINFO* info) override;
  LRESULT OnMouseMove(UINT keys, POINT point) override;
  LRESULT OnMouseLeave(UINT keys, POINT point) override;
  LRESULT OnMouseWheel(UINT keys, WORD delta, POINT point) override;
  LRESULT OnMouseHover(UINT, POINT) override { return 0; }
  LRESULT OnLButtonDown(UINT keys, POINT point) override;
  LRESULT OnLButtonUp(UINT keys, POINT point) override;
  LRESULT OnLButtonDblClk(UINT keys, POINT point) override;
  LRESULT OnRButtonDown(UINT keys, POINT point) override;
  LRESULT OnRButtonUp(UINT keys, POINT point) override;
  LRESULT OnRButtonDblClk(UINT keys, POINT point) override;
  LRESULT OnDrawItem(UINT id, DRAWITEMSTRUCT* item) override;
  LRESULT OnKeyDown(WPARAM key, LPARAM keyData) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Without such a template, the window stays as it was and the controller is deleted.
  virtual void Subclass(HWND window, int templateId);

  void SetSkin(CSkinManager* skin) noexcept { skin_ = skin; }
  CZarnWnd* GetRoot() const noexcept { return root_.get(); }
  bool HasFrame() const noexcept;
  void GetClientRect(RECT* rect) const noexcept { ::GetClientRect(hwnd_, rect); }
  void GetWindowRect(RECT* rect) const noexcept { ::GetWindowRect(hwnd_, rect); }

  CZarnUIBase* GetFocusControl() const noexcept { return focus_; }
  // Returns the control that had the focus.
  CZarnUIBase* SetFocusControl(CZarnUIBase* control) noexcept;
  // For a control that is leaving the tree.
  void ForgetControl(const CZarnUIBase* control) noexcept;

  // A tool goes by its control's id. The result is 0 if there is no tooltip window.
  int UpdateTooltip(CZarnUIBase* control);
  void UpdateChildTooltips(CZarnUIBase* control);

  // The window without those pixels of its skin that have the key colour.
  win::Region CreateWindowRegion(COLORREF key);
  // Leaves out the pixels whose red, green and blue are each from the key's to the key's plus the tolerance's. The
  // bitmap must not be selected into a device context.
  static win::Region BitmapToRegion(HBITMAP bitmap, COLORREF key, COLORREF tolerance);

 private:
  using MouseHandler = void (CZarnUIBase::*)(UINT, POINT);

  static constexpr UINT_PTR kSystemMenuTimer = 50;

  void OnRetired() noexcept override;
  // Null for a control that has been deleted since it was found.
  static CZarnUIBase* Living(CZarnUIBase* control) noexcept;
  CZarnUIBase* ControlAt(POINT point) const;
  LRESULT RouteToControlAt(MouseHandler handler, UINT keys, POINT point);
  // Asks for the next WM_MOUSELEAVE, or with TME_NONCLIENT for the next WM_NCMOUSELEAVE.
  void TrackMouse(DWORD flags = 0) const noexcept;
  bool ReplaceTool(CZarnUIBase& control, bool mayCoverWindow);
  void DrawShape(HDC dc, const RECT& window);

  CSkinManager* skin_ = nullptr;
  CSDKToolTipCtrl tooltip_;
  std::unique_ptr<CZarnWnd> root_;  // No handler runs without it.
  bool clientTracking_ = false;
  CZarnUIBase* hot_ = nullptr;
  CZarnUIBase* nonClientHot_ = nullptr;
  CZarnUIBase* pressed_ = nullptr;  // From the left button's press to its release, while the window has the capture.
  CZarnUIBase* focus_ = nullptr;    // Gets the keys and the wheel.
  BOOL nonClientActive_ = TRUE;
};

}  // namespace ZarnUI
