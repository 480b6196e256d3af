// The controller's attaching, painting, sizing, timers and tooltips.
#include "ui/window/ui_wnd.h"

#include "framework/util/text.h"
#include "ui/controls/frame.h"
#include "ui/controls/window_root.h"
#include "ui/draw/drawing.h"
#include "ui/host_messages.h"
#include "ui/menu/menu.h"
#include "ui/skin/skin_manager.h"
#include "ui/window/subclass_map.h"

namespace ZarnUI {
namespace {

// Undocumented: the visual-styles engine asks with it for a themed caption, which would be drawn over the skin.
constexpr UINT kMsgDrawThemedCaption = 0x00AE;
// Undocumented: the task bar asks with it for the system menu, at the screen point in lParam.
constexpr UINT kMsgPopupSystemMenu = 0x0313;
constexpr COLORREF kShapeKey = RGB(255, 0, 255);

}  // namespace

CUIWnd::CUIWnd() = default;

CUIWnd::~CUIWnd() = default;

void CUIWnd::OnRetired() noexcept {
  // Whatever procedure the window has next knows nothing of the press for which it holds the capture: one in the client
  // area, whose control may have gone, or one on the frame.
  if ((pressing_ || pressed_) && GetCapture() == hwnd_) ReleaseCapture();
  pressing_ = false;
  hot_ = nonClientHot_ = pressed_ = focus_ = nullptr;
  if (root_) root_->Retire();
}

CUIWnd* CUIWnd::FromHandle(HWND window) noexcept { return dynamic_cast<CUIWnd*>(GetSubclassWndMap().Find(window)); }

void CUIWnd::Subclass(HWND window, int templateId) {
  const DispatchScope dispatching;
  CZarnSubclassWnd::Subclass(window, templateId);
  if (IsRetired()) return;
  if (!skin_ || !skin_->GetWindowRoot(IntToWString(templateId), window, root_)) return Unsubclass(window);

  TakeOverStyle();
  tooltip_.Create(window);
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
}

bool CUIWnd::HasFrame() const noexcept { return root_ && root_->GetFrame(); }

LRESULT CUIWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages also come while the template is being built.
  if (!root_) return DefWindowProc();
  if (IsWindow(tooltip_.GetHwnd())) {
    const MSG relayed{hwnd_, message, wParam, lParam, 0, {}};
    tooltip_.RelayEvent(&relayed);
  }
  if (message == WM_TIMER && wParam == kSystemMenuTimer) return OnSystemMenuTimer();
  if (message == kMsgDrawThemedCaption) return 0;
  if (message == WM_COMMAND && systemMenuOpen_) OnSystemMenuCommand(wParam, lParam);
  if (message == kMsgPopupSystemMenu) ShowSystemMenu(UnpackPoint(lParam));
  // A dialog that is about to be shown, or the window's being disabled, cancels a press. The default processing then
  // releases the capture.
  if (message == WM_CANCELMODE) CancelPress();
  return CZarnSubclassWnd::WindowProc(message, wParam, lParam);
}

LRESULT CUIWnd::OnPaint() {
  const RECT client = ClientRectOf(hwnd_);
  const win::PaintDC dc{hwnd_};
  RECT clip{};
  GetClipBox(dc, &clip);
  if (IsRectEmpty(&clip)) return 0;
  const win::Canvas canvas{dc, client.right, client.bottom};
  if (!canvas) return 0;
  root_->Paint(canvas, &clip);
  SendMessageW(hwnd_, kMsgSkinPainted, reinterpret_cast<WPARAM>(HDC{canvas}), 0);
  CopyPixels(dc, TopLeft(clip), canvas, clip);
  return 0;
}

LRESULT CUIWnd::OnSize(UINT type, int width, int height) {
  root_->FitToHost();
  {
    const win::WindowDC dc{hwnd_, win::WindowDC::Area::Whole};
    root_->PrepareBackground(dc);
    root_->Layout(type, width, height);
    root_->Invalidate();
    if (CZarnFrame* const frame = root_->GetFrame()) {
      frame->Layout(type, width, height);
      frame->PrepareBackground(dc);
    }
  }
  // The system asks for the non-client area before it tells of the new size, so it has got the old frame.
  if (CZarnFrame* const frame = ShownFrame()) frame->Invalidate();
  if (root_->IsShaped()) {
    win::Region region = CreateWindowRegion(kShapeKey);
    if (region && SetWindowRgn(hwnd_, region, TRUE)) region.Detach();
  }
  UpdateChildTooltips(root_.get());
  return DefWindowProc();
}

LRESULT CUIWnd::OnGetMinMaxInfo(MINMAXINFO* info) {
  info->ptMinTrackSize = {root_->GetMinWidth(), root_->GetMinHeight()};
  return 0;
}

LRESULT CUIWnd::OnTimer(UINT_PTR id) {
  for (const CControlTimer& timer : skin_->GetTimersById(static_cast<UINT>(id))) {
    // An earlier control may have ended this one, its timer or the window, and with the window the manager.
    if (IsRetired()) break;
    if (skin_->HasTimer(timer)) timer.control->OnTimer(timer.id);
  }
  return DefWindowProc();
}

LRESULT CUIWnd::OnDrawItem(UINT, DRAWITEMSTRUCT* item) {
  if (CZarnMenu* const painter = skin_->GetMenuPainter(); painter && item->CtlType == ODT_MENU)
    painter->DrawItem(item);
  else
    DefWindowProc();
  return TRUE;
}

LRESULT CUIWnd::OnMeasureItem(MEASUREITEMSTRUCT* item) {
  CZarnMenu* const painter = skin_->GetMenuPainter();
  if (!painter || item->CtlType != ODT_MENU) return DefWindowProc();
  painter->MeasureItem(item);
  return TRUE;
}

int CUIWnd::UpdateTooltip(CZarnUIBase* control) {
  if (!IsWindow(tooltip_.GetHwnd())) return 0;
  ReplaceTool(*control, true);
  UpdateChildTooltips(control);
  return 1;
}

void CUIWnd::UpdateChildTooltips(CZarnUIBase* control) {
  if (!IsWindow(tooltip_.GetHwnd())) return;
  for (CZarnUIBase* child : control->Children())
    if (ReplaceTool(*child, false)) UpdateChildTooltips(child);
}

// True if the control now has a tool.
bool CUIWnd::ReplaceTool(CZarnUIBase& control, bool mayCoverWindow) {
  const UINT id = control.GetID();
  if (id == 0 && !mayCoverWindow) return false;
  const std::wstring text = control.GetTooltip();
  const RECT rect = control.GetRect();
  const bool wanted = !text.empty() && !IsRectEmpty(&rect) && control.IsReallyVisible();
  // The window's own tool is shared by all controls without an id: it is only ever replaced, lest it pile up.
  if (id != 0 || wanted) tooltip_.DelTool(hwnd_, id);
  if (wanted) tooltip_.AddTool(hwnd_, text.c_str(), &rect, id);
  return wanted;
}

}  // namespace ZarnUI
