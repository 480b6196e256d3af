#include "ui/controls/thumb_control.h"

#include <algorithm>

#include "ui/draw/drawing.h"

namespace ZarnUI {
namespace {

constexpr UINT kHoldMilliseconds = 500;
constexpr UINT kRepeatMilliseconds = 50;
// A coordinate beyond this is a negative one that was read without its sign.
constexpr LONG kFarthestPointer = 4000;

}  // namespace

void CThumbControl::LoadFromXml(const CXMLAttribute* element) {
  CZarnUIBase::LoadFromXml(element);
  vertical_ = element->GetString(L"type", L"vertical") == L"vertical";
}

void CThumbControl::SaveToXml(CXMLAttribute* element) const {
  CZarnUIBase::SaveToXml(element);
  element->SetString(L"type", vertical_ ? L"vertical" : L"horizontal");
}

void CThumbControl::SetDesignRect(int left, int top, int right, int bottom) {
  const RECT frame = AtOrigin({left, top, right, bottom});
  for (CZarnUIBase* part : Children()) {
    const RECT design = CalcAlignedRect(designRect_, part->GetDesignRect(), frame, part->GetAlign(), part->GetRect());
    part->SetDesignRect(design.left, design.top, design.right, design.bottom);
  }
  CZarnUIBase::SetDesignRect(left, top, right, bottom);
}

bool CThumbControl::BindThumbAndPages(const CZarnUIBase& holder) {
  pageUp_ = holder.FindChildByName(L"pageup");
  thumb_ = holder.FindChildByName(L"thumb");
  pageDown_ = holder.FindChildByName(L"pagedown");
  if (!thumb_) return false;

  thumb_->LButtonDown.Add(std::pair{this, &CThumbControl::OnThumbDown});
  thumb_->MouseMove.Add(std::pair{this, &CThumbControl::OnThumbMove});
  thumb_->LButtonUp.Add(std::pair{this, &CThumbControl::OnThumbUp});
  for (const auto& [page, pressed] :
       {std::pair{pageUp_, &CThumbControl::OnPageUpPressed}, std::pair{pageDown_, &CThumbControl::OnPageDownPressed}}) {
    if (!page) continue;
    page->LButtonDown.Add(std::pair{this, pressed});
    page->LButtonUp.Add(std::pair{this, &CThumbControl::StopRepeat});
  }
  return true;
}

void CThumbControl::ForgetDescendant(const CZarnUIBase& leaving) {
  DropParts({&track_, &pageUp_, &thumb_, &pageDown_}, leaving);
}

void CThumbControl::DropParts(std::initializer_list<CZarnUIBase**> parts, const CZarnUIBase& leaving) {
  bool dropped = false;
  for (CZarnUIBase** part : parts) dropped |= Drop(*part, leaving);
  if (!dropped) return;
  dragAt_.reset();
  if (held_ != Part::None) StopRepeat();
}

void CThumbControl::StartRepeat(Part held) {
  // A release may have gone astray, and a timer that is set twice ticks twice.
  if (held_ != Part::None) StopRepeat();
  held_ = held;
  SetTimer(kHoldTimer, kHoldMilliseconds);
}

void CThumbControl::StopRepeat(CZarnUIBase*, UINT, POINT) {
  KillTimer(kHoldTimer);
  KillTimer(kRepeatTimer);
  held_ = Part::None;
}

void CThumbControl::OnTimer(UINT id) {
  if (id != kHoldTimer && id != kRepeatTimer) return;
  if (!HostHasCapture()) return StopRepeat();
  if (id == kRepeatTimer) return OnRepeat(held_);
  KillTimer(kHoldTimer);
  SetTimer(kRepeatTimer, kRepeatMilliseconds);
}

void CThumbControl::OnThumbDown(CZarnUIBase*, UINT, POINT point) {
  dragAt_ = point.*axis_.at;
  lastReported_ = pos_;
}

void CThumbControl::OnThumbUp(CZarnUIBase*, UINT, POINT) {
  dragAt_.reset();
  if (!thumb_->HasState(kStateDown)) return;
  thumb_->SetState(kStateNormal);
  thumb_->Invalidate();
}

std::optional<RECT> CThumbControl::DragThumb(POINT point) {
  if (!HostHasCapture()) dragAt_.reset();
  if (!dragAt_) return {};
  // It keeps its pressed look while the pointer is off it.
  if (!thumb_->HasState(kStateDown)) thumb_->SetState(kStateDown);
  if (point.*axis_.at > kFarthestPointer) return {};

  const RECT track = TrackRect();
  const RECT thumb = thumb_->GetRect();
  const LONG length = thumb.*axis_.end - thumb.*axis_.start;
  // Not std::clamp: in a window that is too small, the limits cross.
  const auto within = [](LONG value, LONG low, LONG high) { return std::min(std::max(value, low), high); };
  const LONG at = within(point.*axis_.at, track.*axis_.start, track.*axis_.end);
  const LONG start = within(thumb.*axis_.start + at - *dragAt_, track.*axis_.start, track.*axis_.end - length);
  dragAt_ = at;
  PlacePart(thumb_, start, start + length);
  return thumb_->GetRect();
}

void CThumbControl::PlacePart(CZarnUIBase* part, int start, int end) const {
  if (!part) return;
  RECT rect = part->GetRect();
  rect.*axis_.start = start;
  rect.*axis_.end = end;
  part->SetRect(rect);
}

int CThumbControl::Truncate(double value) noexcept {
  constexpr double kLimit = 2'000'000'000;
  return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

}  // namespace ZarnUI
