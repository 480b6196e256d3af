// The skinned non-client area: its size, its painting, and which part of it lies under a point.
#include <algorithm>

#include "ui/controls/frame.h"
#include "ui/controls/window_root.h"
#include "ui/draw/drawing.h"
#include "ui/skin/words.h"
#include "ui/window/ui_wnd.h"
#include "ui/window/update_lock.h"

namespace ZarnUI {
namespace {

constexpr Word<UINT> kReservedNames[] = {
    {CZarnFrame::kCloseName, HTCLOSE},        {CZarnFrame::kMaximizeName, HTMAXBUTTON},
    {CZarnFrame::kMinimizeName, HTMINBUTTON}, {CZarnFrame::kHelpName, HTHELP},
    {CZarnFrame::kIconName, HTSYSMENU},       {CZarnFrame::kTitleName, HTCAPTION}};
constexpr UINT kCaptionParts[] = {HTSYSMENU, HTHELP, HTMINBUTTON, HTMAXBUTTON, HTCLOSE, HTCAPTION, HTTOP};

UINT BandAt(POINT point, const RECT& window, const RECT& margins) noexcept {
  // The top band is only as high as the bottom one, which leaves the rest of the caption for dragging.
  const RECT inner = Deflated(window, {margins.left, margins.bottom, margins.right, margins.bottom});
  const struct {
    RECT area;
    UINT code;
  } bands[] = {{{0, inner.bottom, inner.left, window.bottom}, HTBOTTOMLEFT},
               {{inner.right, inner.bottom, window.right, window.bottom}, HTBOTTOMRIGHT},
               {{0, 0, inner.left, inner.top}, HTTOPLEFT},
               {{inner.right, 0, window.right, inner.top}, HTTOPRIGHT},
               {{0, 0, window.right, inner.top}, HTTOP},
               {{0, 0, inner.left, window.bottom}, HTLEFT},
               {{inner.right, 0, window.right, window.bottom}, HTRIGHT},
               {{0, inner.bottom, window.right, window.bottom}, HTBOTTOM}};
  for (const auto& [area, code] : bands)
    if (PtInRect(&area, point)) return code;
  return HTCAPTION;
}

}  // namespace

CZarnFrame* CUIWnd::ShownFrame() const {
  return !IsRetired() && HasFrame() && root_->GetFrame()->IsVisible() ? root_->GetFrame() : nullptr;
}

void CUIWnd::TakeOverStyle() {
  const LONG style = GetWindowLongW(hwnd_, GWL_STYLE);
  style_ = {.resizable = (style & WS_THICKFRAME) && (style & WS_CAPTION) != WS_DLGFRAME,
            .systemMenu = (style & WS_SYSMENU) != 0,
            .caption = (style & WS_CAPTION) != 0,
            .maximizeBox = (style & WS_MAXIMIZEBOX) != 0,
            .minimizeBox = (style & WS_MINIMIZEBOX) != 0};
  // This gives the window a copy of the menu, which it keeps when it loses the style.
  GetSystemMenu(hwnd_, FALSE);
  if (ShownFrame()) SetWindowLongW(hwnd_, GWL_STYLE, style & ~(WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU));
}

LRESULT CUIWnd::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
  const CZarnFrame* const frame = ShownFrame();
  if (!frame || !calcValidRects) return DefWindowProc();
  RECT client = Deflated(params->rgrc[0], frame->Margins());
  // A window may be smaller than its frame, as a minimised one is.
  client.right = std::max(client.left, client.right);
  client.bottom = std::max(client.top, client.bottom);
  params->rgrc[0] = params->rgrc[1] = client;
  return 0;
}

LRESULT CUIWnd::OnNcPaint(HRGN) {
  CZarnFrame* const frame = ShownFrame();
  if (!frame) return DefWindowProc();
  const win::WindowDC dc{hwnd_, win::WindowDC::Area::Whole};
  if (!dc) return 0;
  const RECT onScreen = WindowRectOf(hwnd_);
  const RECT window = AtOrigin(onScreen);
  RECT client = ClientRectOf(hwnd_);
  ClientToScreen(&client);
  client = RelativeTo(client, onScreen);

  const win::Canvas canvas{dc, window.right, window.bottom};
  if (!canvas) return 0;
  frame->Paint(canvas, &window);
  ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
  CopyPixels(dc, {}, canvas, window);
  return 0;
}

void CUIWnd::PaintCaption(HDC dc, BOOL inactive) {
  if (HasFrame())
    root_->GetFrame()->DrawTopSide(dc, AtOrigin(WindowRectOf(hwnd_)), nonClientActive_ && !inactive, FALSE);
}

LRESULT CUIWnd::OnNcActivate(BOOL active) {
  nonClientActive_ = active;
  if (!ShownFrame()) return DefWindowProc();
  OnNcPaint(nullptr);
  return TRUE;
}

LRESULT CUIWnd::OnSetText(WPARAM, LPARAM) {
  if (!ShownFrame()) return DefWindowProc();
  {
    // The system draws its own caption as it stores the text.
    const UpdateLock lock{hwnd_};
    DefWindowProc();
  }
  return OnNcPaint(nullptr);
}

LRESULT CUIWnd::OnSetIcon(WPARAM, LPARAM) {
  const LRESULT previous = DefWindowProc();
  if (!ShownFrame()) return previous;
  PaintCaption(win::WindowDC{hwnd_, win::WindowDC::Area::Whole}, FALSE);
  // That has covered the caption's controls, the new icon among them.
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
  return 0;
}

POINT CUIWnd::InFrame(POINT onScreen) const noexcept {
  ::ScreenToClient(hwnd_, &onScreen);
  const RECT& margins = root_->GetFrame()->Margins();
  return {onScreen.x + margins.left, onScreen.y + margins.top};
}

CZarnUIBase* CUIWnd::FramePartAt(POINT onScreen) const { return root_->GetFrame()->HitTest(InFrame(onScreen), true); }

CZarnUIBase* CUIWnd::FrameControlAt(POINT onScreen) const {
  CZarnUIBase* const hit = FramePartAt(onScreen);
  return hit == root_->GetFrame() ? nullptr : hit;
}

UINT CUIWnd::NcHitTestFrame(POINT point) const {
  if (!HasFrame()) return HTNOWHERE;
  if (const CZarnUIBase* const control = FrameControlAt(point)) {
    const UINT code = ValueOf(kReservedNames, control->GetName(), HTOBJECT);
    if (code != HTOBJECT || control->GetXmlString(L"notobject") != L"true") return code;
  }
  return BandAt(InFrame(point), AtOrigin(WindowRectOf(hwnd_)), root_->GetFrame()->Margins());
}

LRESULT CUIWnd::OnNcHitTest(POINT point) {
  if (!ShownFrame()) return DefWindowProc();
  if (IsIconic(hwnd_)) return HTCAPTION;
  RECT client = ClientRectOf(hwnd_);
  ClientToScreen(&client);
  if (PtInRect(&client, point)) return HTCLIENT;

  const UINT code = NcHitTestFrame(point);
  if (!style_.caption && std::ranges::count(kCaptionParts, code) > 0) return HTBORDER;
  if (!style_.resizable && code >= HTSIZEFIRST && code <= HTSIZELAST) return HTBORDER;
  return static_cast<LRESULT>(code);
}

}  // namespace ZarnUI
