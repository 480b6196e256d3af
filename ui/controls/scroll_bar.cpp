#include "ui/controls/scroll_bar.h"

#include <algorithm>

#include "ui/draw/drawing.h"

namespace ZarnUI {
namespace {

int DesignHeight(const CZarnUIBase* part) noexcept { return part ? RectHeight(part->GetDesignRect()) : 0; }

// A part that is held loses its down state while the pointer is off it.
bool IsDown(const CZarnUIBase* part) noexcept { return part && part->HasState(kStateDown); }

}  // namespace

void CZarnScrollbar::LoadFromXml(const CXMLAttribute* element) {
  CThumbControl::LoadFromXml(element);
  BindParts();
}

std::unique_ptr<CZarnUIBase> CZarnScrollbar::Clone() const {
  auto clone = CloneAs<CZarnScrollbar>();
  clone->BindParts();
  return clone;
}

void CZarnScrollbar::BindParts() {
  up_ = FindChildByName(L"up");
  down_ = FindChildByName(L"down");
  track_ = FindChildByName(L"track");
  if (!track_ || !BindThumbAndPages(*track_)) return;

  for (const auto& [arrow, pressed] :
       {std::pair{up_, &CZarnScrollbar::OnUpPressed}, std::pair{down_, &CZarnScrollbar::OnDownPressed}}) {
    if (!arrow) continue;
    arrow->LButtonDown.Add(std::pair{this, pressed});
    arrow->LButtonDblClk.Add(std::pair{this, pressed});
    arrow->LButtonUp.Add(std::pair{this, &CZarnScrollbar::StopRepeat});
  }
  for (CZarnUIBase* part : {thumb_, up_, down_, pageUp_, pageDown_})
    if (part) part->MouseWheel.Add(std::pair{this, &CZarnScrollbar::ForwardWheel});
}

void CZarnScrollbar::ForgetDescendant(const CZarnUIBase& leaving) {
  DropParts({&up_, &down_}, leaving);
  CThumbControl::ForgetDescendant(leaving);
}

void CZarnScrollbar::ForwardWheel(CZarnUIBase*, UINT keys, WheelDelta delta, POINT point) {
  OnMouseWheel(keys, delta, point);
}

void CZarnScrollbar::OnMouseWheel(UINT keys, WheelDelta delta, POINT point) {
  if (CZarnUIBase* const parent = GetParent()) parent->OnMouseWheel(keys, delta, point);
}

// Each press holds its part before it steps: a handler of the step may take the part away, which ends the hold.
void CZarnScrollbar::OnUpPressed(CZarnUIBase*, UINT, POINT) {
  StartRepeat(Part::Up);
  if (pos_ > min_) Step(SB_LINEUP);
}

void CZarnScrollbar::OnDownPressed(CZarnUIBase*, UINT, POINT) {
  StartRepeat(Part::Down);
  if (pos_ < max_) Step(SB_LINEDOWN);
}

void CZarnScrollbar::OnPageUpPressed(CZarnUIBase*, UINT, POINT) {
  StartRepeat(Part::PageUp);
  Step(SB_PAGEUP);
}

void CZarnScrollbar::OnPageDownPressed(CZarnUIBase*, UINT, POINT) {
  StartRepeat(Part::PageDown);
  Step(SB_PAGEDOWN);
}

void CZarnScrollbar::OnRepeat(Part held) {
  const auto underCursor = [this] { return PosFromY(CursorIn(host_).y); };
  if (held == Part::Up && IsDown(up_) && pos_ > min_) Step(SB_LINEUP);
  if (held == Part::PageUp && IsDown(pageUp_) && underCursor() < pos_) Step(SB_PAGEUP);
  if (held == Part::PageDown && IsDown(pageDown_) && pos_ < underCursor()) Step(SB_PAGEDOWN);
  if (held == Part::Down && IsDown(down_) && pos_ < max_) Step(SB_LINEDOWN);
}

void CZarnScrollbar::OnThumbMove(CZarnUIBase*, UINT, POINT point) {
  const std::optional<RECT> thumb = DragThumb(point);
  if (!thumb) return;
  PlacePart(pageDown_, thumb->bottom, rect_.bottom - DesignHeight(down_));
  if (pageUp_) {
    const RECT sides = (pageDown_ ? pageDown_ : pageUp_)->GetRect();
    pageUp_->SetRect({sides.left, rect_.top + DesignHeight(up_), sides.right, thumb->top});
  }
  track_->Invalidate();
  if (const int position = PosFromY(thumb->top); IsNewDragPosition(position))
    Scroll.Fire(SB_THUMBTRACK, position, this);
}

int CZarnScrollbar::Round(double value) noexcept {
  const int whole = Truncate(value);
  return value - whole >= 0.5 ? whole + 1 : whole;
}

int CZarnScrollbar::InRange(int position) const noexcept { return position > max_ ? max_ : std::max(position, min_); }

int CZarnScrollbar::PosFromY(int y) const {
  const RECT track = TrackRect();
  const double height = RectHeight(track);
  const double travel = height - height * thumbRatio_;
  return travel > 0 ? Round((y - track.top) * (static_cast<double>(max_) - min_) / travel) : 0;
}

bool CZarnScrollbar::SetScrollInfo(SCROLLINFO* info, BOOL) {
  if (info->fMask & SIF_RANGE) {
    min_ = info->nMin;
    max_ = info->nMax;
  }
  if (info->fMask & SIF_PAGE) page_ = info->nPage;
  if (info->fMask & SIF_POS) pos_ = info->nPos = InRange(info->nPos);

  const double whole = static_cast<UINT>(max_) - static_cast<UINT>(min_) + page_;
  thumbRatio_ = whole > 0 ? page_ / whole : 0;
  positionRatio_ = whole > 0 ? pos_ / whole : 0;
  LayoutParts();
  return true;
}

bool CZarnScrollbar::GetScrollInfo(SCROLLINFO* info) const {
  if (info->fMask & SIF_RANGE) {
    info->nMin = min_;
    info->nMax = max_;
  }
  if (info->fMask & SIF_PAGE) info->nPage = page_;
  if (info->fMask & SIF_POS) info->nPos = InRange(thumb_ ? PosFromY(thumb_->GetRect().top) : pos_);
  return true;
}

void CZarnScrollbar::LayoutParts() {
  if (!track_) return;
  const RECT track = TrackRect();
  const int length = Truncate(RectHeight(track) * thumbRatio_);
  // Rounding must not leave a gap at the end.
  const bool atEnd = pos_ != 0 && pos_ == static_cast<long long>(max_) - min_;
  const int top = atEnd ? track.bottom - length : Round(track.top + RectHeight(track) * positionRatio_);
  PlacePart(thumb_, top, top + length);
  PlacePart(pageUp_, track.top, top);
  PlacePart(pageDown_, top + length, track.bottom);
  track_->Invalidate();
}

}  // namespace ZarnUI
