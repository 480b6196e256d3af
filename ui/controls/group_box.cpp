#include "ui/controls/group_box.h"

#include "ui/draw/drawing.h"
#include "ui/skin/skin_manager.h"

namespace ZarnUI {
namespace {

constexpr int kCaptionIndent = 20;
// How far above the caption's middle the frame starts.
constexpr int kFrameRise = 2;

}  // namespace

void CZarnGroupBox::LoadFromXml(const CXMLAttribute* element) {
  CZarnUIBase::LoadFromXml(element);
  SetFont(element->GetString(L"font"));
}

void CZarnGroupBox::SaveToXml(CXMLAttribute* element) const {
  CZarnUIBase::SaveToXml(element);
  element->SetString(L"font", font_);
}

std::unique_ptr<CZarnUIBase> CZarnGroupBox::Clone() const {
  auto clone = CloneAs<CZarnGroupBox>();
  clone->font_ = font_;
  return clone;
}

void CZarnGroupBox::Paint(HDC target, const RECT*) {
  if (!skin_) return;
  const win::SavedState saved{target};
  const win::Selection selected{target, skin_->FindFont(font_)};
  SetBkMode(target, TRANSPARENT);

  RECT box = InParentContext(rect_);
  const SIZE extent = TextExtent(target, text_);
  RECT caption = RectAt({box.left + kCaptionIndent, box.top}, extent.cx, extent.cy);
  DrawTextW(target, text_.c_str(), static_cast<int>(text_.size()), &caption, DT_CENTER | DT_NOPREFIX);
  ExcludeClipRect(target, caption.left, caption.top, caption.right, caption.bottom);

  box.top += extent.cy / 2 - kFrameRise;
  if (auto* const frame = LayerAs<ImageAttribute>(layers_.empty() ? nullptr : layers_.front().get()))
    skin_->DrawImage(target, LayerArea(*frame, box), frame, frame->transparent, frame->alpha);
}

}  // namespace ZarnUI
