#include "ui/controls/progress.h"

#include "framework/util/text.h"
#include "ui/draw/drawing.h"

namespace ZarnUI {

void CZarnProgress::LoadFromXml(const CXMLAttribute* element) {
  CZarnUIBase::LoadFromXml(element);
  SetPercent(element->GetInt(L"percent"));
}

void CZarnProgress::SaveToXml(CXMLAttribute* element) const {
  CZarnUIBase::SaveToXml(element);
  element->SetInt(L"percent", percent_);
}

std::unique_ptr<CZarnUIBase> CZarnProgress::Clone() const {
  auto clone = CloneAs<CZarnProgress>();
  clone->percent_ = percent_;
  return clone;
}

void CZarnProgress::SetPercent(int percent, const wchar_t* text) {
  percent_ = percent;
  SetText(text ? text : IntToWString(percent) + L'%');
  if (DrawAttribute* const fill = FindLayer(layers_, L"progress")) SizeFill(*fill);
  Invalidate();
}

void CZarnProgress::SizeFill(DrawAttribute& fill) const noexcept {
  const auto* const frame = LayerAs<ImageAttribute>(FindLayer(layers_, L"frame"));
  const RECT room = Deflated(AtOrigin(designRect_), frame ? frame->rectmargin : RECT{});
  fill.left = room.left;
  fill.top = room.top;
  // A full bar ends one pixel inside the right and bottom margins.
  fill.width = static_cast<int>((RectWidth(room) - 1LL) * percent_ / 100);
  fill.height = RectHeight(room) - 1;
  // A size of 0 would stand for the whole control.
  fill.visible = fill.width > 0 && fill.height > 0;
}

}  // namespace ZarnUI
