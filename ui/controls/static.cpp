#include "ui/controls/static.h"

namespace ZarnUI {
namespace {

// How far a text that is too long for its parent ends before the parent's edge.
constexpr int kOverflowGap = 4;

}  // namespace

void CZarnStatic::LoadFromXml(const CXMLAttribute* element) {
  CZarnUIBase::LoadFromXml(element);
  autoLength_ = element->GetBool(L"autolength");
  ellipsis_ = element->GetBool(L"ellipsis");
}

void CZarnStatic::SaveToXml(CXMLAttribute* element) const {
  CZarnUIBase::SaveToXml(element);
  element->SetBool(L"autolength", autoLength_);
  element->SetBool(L"ellipsis", ellipsis_);
}

std::unique_ptr<CZarnUIBase> CZarnStatic::Clone() const {
  auto clone = CloneAs<CZarnStatic>();
  clone->autoLength_ = autoLength_;
  clone->ellipsis_ = ellipsis_;
  return clone;
}

void CZarnStatic::SetText(const std::wstring& text) {
  CZarnUIBase::SetText(text);
  if (!autoLength_) return;
  Layout(0, 0, 0);
  // Again, for the part by which it has grown.
  Invalidate();
}

void CZarnStatic::Layout(UINT sizeType, int width, int height) {
  CZarnUIBase::Layout(sizeType, width, height);
  if (!autoLength_ || !IsWindow(host_)) return;
  rect_.right = rect_.left + MeasureText();
  if (const CZarnUIBase* const parent = GetParent(); parent && rect_.right > parent->GetRect().right)
    rect_.right = parent->GetRect().right - kOverflowGap;
  // Again, now that the width is known.
  RefreshTooltips();
}

// Draws into a context without a bitmap, so that measuring cannot differ from painting.
int CZarnStatic::MeasureText() {
  const win::OwnedDC dc{CreateCompatibleDC(win::WindowDC{host_, win::WindowDC::Area::Whole})};
  POINT extent{};
  for (int i = 0; DrawAttribute* const layer = GetLayer(i); ++i)
    if (auto* const text = LayerAs<TextAttribute>(layer)) extent = DrawMarkup(dc, text, extent);
  return extent.x;
}

void CZarnStatic::OnMouseMove(UINT keys, POINT point) {
  CZarnUIBase::OnMouseMove(keys, point);
  if (!HasState(kStateHot | kStateDown)) ShowState(kStateHot);
}

void CZarnStatic::OnMouseLeave(UINT keys, POINT point) {
  CZarnUIBase::OnMouseLeave(keys, point);
  ShowState(kStateNormal);
}

void CZarnStatic::OnLButtonDown(UINT keys, POINT point) {
  CZarnUIBase::OnLButtonDown(keys, point);
  ShowState(kStateDown);
}

void CZarnStatic::OnLButtonUp(UINT keys, POINT point) {
  CZarnUIBase::OnLButtonUp(keys, point);
  if (HasState(kStateDown)) PostCommand(STN_CLICKED);
  ModifyState(0, kStateDown);
}

void CZarnStatic::OnLButtonDblClk(UINT keys, POINT point) {
  CZarnUIBase::OnLButtonDblClk(keys, point);
  PostCommand(STN_DBLCLK);
}

}  // namespace ZarnUI
