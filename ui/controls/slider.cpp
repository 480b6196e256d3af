#include "ui/controls/slider.h"

#include <algorithm>

#include "ui/draw/drawing.h"

namespace ZarnUI {

void CZarnSlider::LoadFromXml(const CXMLAttribute* element) {
  CThumbControl::LoadFromXml(element);
  min_ = element->GetInt(L"min");
  max_ = element->GetInt(L"max", 100);
  pos_ = element->GetInt(L"pos");
  page_ = element->GetInt(L"page", 1);
}

void CZarnSlider::SaveToXml(CXMLAttribute* element) const {
  CThumbControl::SaveToXml(element);
  element->SetInt(L"min", min_);
  element->SetInt(L"max", max_);
  element->SetInt(L"pos", pos_);
  element->SetInt(L"page", page_);
}

std::unique_ptr<CZarnUIBase> CZarnSlider::Clone() const {
  auto clone = CloneAs<CZarnSlider>();
  clone->min_ = min_;
  clone->max_ = max_;
  clone->pos_ = pos_;
  clone->page_ = page_;
  clone->BindParts();
  return clone;
}

void CZarnSlider::BindParts() {
  track_ = FindChildByName(L"track");
  BindThumbAndPages(*this);
}

void CZarnSlider::Layout(UINT sizeType, int width, int height) {
  CThumbControl::Layout(sizeType, width, height);
  LayoutParts();
}

void CZarnSlider::LayoutParts() {
  if (!thumb_) return;
  const RECT track = TrackRect();
  const int width = RectWidth(thumb_->GetRect());
  const double along = min_ == max_ ? 0 : (static_cast<double>(pos_) - min_) * (RectWidth(track) - width) / Span();
  const int left = Truncate(track.left + along);
  PlacePart(thumb_, left, left + width);
  // The page parts meet under the thumb.
  PlacePart(pageUp_, track.left, left + width / 2);
  PlacePart(pageDown_, left + width - width / 2, track.right);
  Invalidate();
}

void CZarnSlider::OnPageUpPressed(CZarnUIBase*, UINT, POINT) {
  StartRepeat(Part::PageUp);
  StepPage(Part::PageUp);
}

void CZarnSlider::OnPageDownPressed(CZarnUIBase*, UINT, POINT) {
  StartRepeat(Part::PageDown);
  StepPage(Part::PageDown);
}

void CZarnSlider::StepPage(Part part) {
  const long long from = pos_;
  const long long low = min_;
  const long long high = max_;
  // If the limits cross, the one that the step heads for wins.
  pos_ = static_cast<int>(part == Part::PageUp ? std::max(std::min(from - page_, high), low)
                                               : std::min(std::max(from + page_, low), high));
  LayoutParts();
  PositionChanged.Fire(pos_, this);
}

void CZarnSlider::OnThumbMove(CZarnUIBase*, UINT, POINT point) {
  const std::optional<RECT> thumb = DragThumb(point);
  if (!thumb) return;
  const RECT track = TrackRect();
  const int width = RectWidth(*thumb);
  PlacePart(pageDown_, thumb->right - width / 2, track.right);
  if (pageUp_) {
    const RECT sides = (pageDown_ ? pageDown_ : pageUp_)->GetRect();
    pageUp_->SetRect({track.left, sides.top, thumb->left + width / 2, sides.bottom});
  }
  Invalidate();

  // The division comes last, so that the end of the track is exactly the maximum.
  const int travel = RectWidth(track) - width;
  pos_ = travel > 0 ? static_cast<int>(min_ + (thumb->left - track.left) * Span() / travel) : min_;
  if (IsNewDragPosition(pos_)) PositionChanged.Fire(pos_, this);
}

}  // namespace ZarnUI
