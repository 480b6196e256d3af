#include "ui/controls/window_root.h"

#include "ui/controls/frame.h"
#include "ui/draw/drawing.h"
#include "ui/window/ui_wnd.h"

namespace ZarnUI {

CZarnWnd::CZarnWnd() : CZarnUIBase{ControlKind::Window} {}

CZarnWnd::~CZarnWnd() = default;

void CZarnWnd::OnRetired() noexcept {
  CZarnUIBase::OnRetired();
  if (frame_) frame_->Retire();
}

void CZarnWnd::SetFrame(std::unique_ptr<CZarnFrame> frame) noexcept { frame_ = std::move(frame); }

void CZarnWnd::LoadFromXml(const CXMLAttribute* element) {
  CZarnUIBase::LoadFromXml(element);
  minWidth_ = element->GetInt(L"minwidth");
  minHeight_ = element->GetInt(L"minheight");
  shaped_ = element->GetBool(L"shaped");
}

void CZarnWnd::SaveToXml(CXMLAttribute* element) const {
  CZarnUIBase::SaveToXml(element);
  element->SetInt(L"minwidth", minWidth_);
  element->SetInt(L"minheight", minHeight_);
  element->SetBool(L"shaped", shaped_);
}

void CZarnWnd::CopyTo(CZarnWnd* target) const {
  CZarnUIBase::CopyTo(target);
  target->minHeight_ = minHeight_;
  target->minWidth_ = minWidth_;
  target->shaped_ = shaped_;
}

std::unique_ptr<CZarnUIBase> CZarnWnd::Clone() const {
  auto clone = std::make_unique<CZarnWnd>();
  CopyTo(clone.get());
  if (frame_) {
    clone->frame_ = CloneOf(*frame_);
    clone->frame_->SetHostWnd(host_);
  }
  return clone;
}

CZarnUIBase* CZarnWnd::GetParent() const {
  const CUIWnd* const controller = CUIWnd::FromHandle(::GetParent(host_));
  return controller ? controller->GetRoot() : nullptr;
}

void CZarnWnd::FitToHost() noexcept { rect_ = ClientRectOf(host_); }

void CZarnWnd::Layout(UINT, int, int) {
  FitToHost();
  AlignChildren();
}

void CZarnWnd::Paint(HDC target, const RECT* clip) {
  CopyPixels(target, TopLeft(*clip), BackgroundDC(), *clip);
  PaintChildren(target, clip);
}

void CZarnWnd::PaintInto(HDC dc) {
  PrepareBackground(dc);
  const RECT client = ClientRectOf(host_);
  BlitBackground(dc, &client);
  Paint(dc, &rect_);
}

void CZarnWnd::ApplyAlpha(int alpha) {
  alpha_ = alpha;
  PrepareBackground(win::WindowDC{host_, win::WindowDC::Area::Whole});
  Invalidate();
}

bool CZarnWnd::PrepareBackground(HDC reference) {
  const HDC background = ResetBackground(reference, rect_);
  DrawLayers(background, false);
  if (alpha_ > 0) BlendInParentWindow(background);
  return true;
}

// The window only seems to be transparent: what the parent window has behind it is drawn over its own background.
void CZarnWnd::BlendInParentWindow(HDC background) {
  CZarnUIBase* const parent = GetParent();
  if (!parent) return;
  RECT behind = WindowRectOf(host_);
  MapWindowPoints(nullptr, parent->GetHostWnd(), reinterpret_cast<POINT*>(&behind), 2);
  const win::Canvas canvas{background, RectWidth(rect_), RectHeight(rect_)};
  parent->BlitBackground(canvas, &behind);
  if (alpha_ >= 100)
    CopyPixels(background, TopLeft(rect_), canvas, AtOrigin(rect_));
  else
    BlendPixels(background, TopLeft(rect_), canvas, AtOrigin(rect_), static_cast<int>(alpha_ * kAlphaPerPercent));
}

}  // namespace ZarnUI
