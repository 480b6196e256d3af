#include "ui/controls/progress.h"

#include "framework/util/text.h"
#include "ui/draw/drawing.h"

namespace ZarnUI {
namespace {

constexpr wchar_t kFrame[] = L"frame";
constexpr wchar_t kFill[] = L"progress";

}  // namespace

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
  if (DrawAttribute* const fill = FindLayer(layers_, kFill)) SizeFill(*fill);
  Invalidate();
}

void CZarnProgress::SizeFill(DrawAttribute& fill) const noexcept {
  const auto* const frame = LayerAs<ImageAttribute>(FindLayer(layers_, kFrame));
  const RECT room = Deflated(AtOrigin(designRect_), frame ? frame->rectmargin : RECT{});
  fill.left = room.left;
  fill.top = room.top;
  // A full bar ends one pixel inside the right and bottom margins.
  fill.width = static_cast<int>((RectWidth(room) - 1LL) * percent_ / 100);
  fill.height = RectHeight(room) - 1;
}

bool CZarnProgress::IsEmptyFill(const DrawAttribute* layer) const noexcept {
  return layer && (layer->width <= 0 || layer->height <= 0) && layer == FindLayer(layers_, kFill);
}

void CZarnProgress::DrawImageLayer(HDC dc, ImageAttribute* layer) {
  if (!IsEmptyFill(layer)) CZarnUIBase::DrawImageLayer(dc, layer);
}

void CZarnProgress::DrawRoundrectLayer(HDC dc, RoundrectAttribute* layer) {
  if (!IsEmptyFill(layer)) CZarnUIBase::DrawRoundrectLayer(dc, layer);
}

}  // namespace ZarnUI
