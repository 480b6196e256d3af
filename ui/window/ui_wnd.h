#pragma once

#include <windows.h>

#include <memory>
#include <optional>

#include "platform/win/gdi.h"
#include "ui/window/subclass_wnd.h"
#include "ui/window/tooltip.h"

namespace ZarnUI {

class CSkinManager;
class CZarnFrame;
class CZarnUIBase;
class CZarnWnd;

// The controller of one skinned window. It owns the window's tree of controls, paints it and lays it out, routes input
// and timers to it, and keeps its tooltips. While the tree has a visible frame, the controller also stands in for the
// system in the non-client area. The handle map owns the controller.
class CUIWnd : public CZarnSubclassWnd {
 public:
  CUIWnd();
  ~CUIWnd() override;

  // Null unless the window is skinned.
  static CUIWnd* FromHandle(HWND window) noexcept;

  LRESULT OnNcRButtonUp(UINT hitCode, POINT point) override;
  LRESULT OnNcRButtonDown(UINT hitCode, POINT point) override;
  LRESULT OnNcRButtonDblClk(UINT hitCode, POINT point) override;
  LRESULT OnNcMouseMove(UINT hitCode, POINT point) override;
  LRESULT OnNcMouseLeave(UINT, POINT point) override;
  LRESULT OnNcLButtonDown(UINT hitCode, POINT point) override;
  LRESULT OnNcLButtonDblClk(UINT hitCode, POINT point) override;
  LRESULT OnNcHitTest(POINT point) override;
  LRESULT OnNcActivate(BOOL active) override;
  LRESULT OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) override;
  LRESULT OnNcPaint(HRGN update) override;
  LRESULT OnSetIcon(WPARAM, LPARAM) override;
  LRESULT OnTimer(UINT_PTR id) override;
  LRESULT OnSetText(WPARAM, LPARAM) override;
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
  LRESULT OnCaptureChanged(WPARAM, LPARAM gainer) override;
  LRESULT OnDrawItem(UINT id, DRAWITEMSTRUCT* item) override;
  LRESULT OnMeasureItem(MEASUREITEMSTRUCT* item) override;
  LRESULT OnSysCommand(UINT command, LPARAM) override;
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
  // For a control that is leaving the tree, with its descendants.
  void ForgetControl(const CZarnUIBase* control) noexcept;

  // A tool goes by its control's id. The result is 0 if there is no tooltip window.
  int UpdateTooltip(CZarnUIBase* control);
  void UpdateChildTooltips(CZarnUIBase* control);

  // The window without those pixels of its skin that have the key colour.
  win::Region CreateWindowRegion(COLORREF key);
  // Leaves out the pixels whose red, green and blue are each from the key's to the key's plus the tolerance's. The
  // bitmap must not be selected into a device context.
  static win::Region BitmapToRegion(HBITMAP bitmap, COLORREF key, COLORREF tolerance);

  // The hit code of a screen point, whatever the window's style allows.
  UINT NcHitTestFrame(POINT point) const;
  // Draws the frame's top image into a context of the whole window.
  void PaintCaption(HDC dc, BOOL inactive);
  // To the system, a maximised window stays a normal one that covers its monitor's work area.
  BOOL Minimize();
  BOOL Maximize();
  BOOL Restore();
  // Returns when the menu has closed. FALSE if the window has none.
  BOOL ShowSystemMenu(POINT point);
  // TRUE if it has turned this WM_COMMAND into a WM_SYSCOMMAND.
  BOOL OnSystemMenuCommand(WPARAM wParam, LPARAM lParam);

 private:
  enum class WindowState { Normal = 0, Maximized = 1, Minimized = 2 };

  // The window's style as it was before the skin.
  struct Style {
    bool resizable = false;
    bool systemMenu = false;
    bool caption = false;
    bool maximizeBox = false;
    bool minimizeBox = false;
  };

  using MouseHandler = void (CZarnUIBase::*)(UINT, POINT);

  static constexpr UINT_PTR kSystemMenuTimer = 50;

  void OnRetired() noexcept override;
  // Null for a control that has been deleted since it was found.
  static CZarnUIBase* Living(CZarnUIBase* control) noexcept;
  CZarnUIBase* ControlAt(POINT point) const;
  LRESULT RouteToControlAt(MouseHandler handler, UINT keys, POINT point);
  static void Unpress(CZarnUIBase& control) noexcept;
  void CancelPress();
  // Asks for the next WM_MOUSELEAVE, or with TME_NONCLIENT for the next WM_NCMOUSELEAVE.
  void TrackMouse(DWORD flags = 0) const noexcept;
  bool ReplaceTool(CZarnUIBase& control, bool mayCoverWindow);
  void DrawShape(HDC dc, const RECT& window);

  // Null unless there is a frame and it is visible, and once the controller has been deleted.
  CZarnFrame* ShownFrame() const;
  void TakeOverStyle();
  // These four need a frame. A part of it is one of its controls, or the bare frame.
  POINT InFrame(POINT onScreen) const noexcept;
  CZarnUIBase* FramePartAt(POINT onScreen) const;
  CZarnUIBase* FrameControlAt(POINT onScreen) const;
  // Holds the control at that screen point until the button comes up. Returns where, if that was on the control.
  std::optional<POINT> TrackPress(POINT start);
  LRESULT RouteToFrame(MouseHandler handler, POINT point);
  void CheckMaximizeButton(bool checked);
  void Unminimize();
  bool OffersCommand(UINT command) const noexcept;
  LRESULT OnSystemMenuTimer();

  CSkinManager* skin_ = nullptr;
  CSDKToolTipCtrl tooltip_;
  std::unique_ptr<CZarnWnd> root_;  // No handler runs without it.
  bool clientTracking_ = false;
  bool nonClientTracking_ = false;
  CZarnUIBase* hot_ = nullptr;
  CZarnUIBase* nonClientHot_ = nullptr;
  CZarnUIBase* pressed_ = nullptr;  // From the left button's press to its release, or until the capture is lost.
  CZarnUIBase* focus_ = nullptr;    // Gets the keys and the wheel.
  // Whether the window holds the mouse capture that it took for a press in the client area. The press goes on when
  // its control has gone.
  bool pressing_ = false;
  BOOL nonClientActive_ = TRUE;
  Style style_;
  bool systemMenuOpen_ = false;
  RECT savedRect_{};  // Where a maximised window restores to.
  WindowState windowState_ = WindowState::Normal;
  WindowState stateBeforeMinimize_ = WindowState::Normal;
};

}  // namespace ZarnUI
