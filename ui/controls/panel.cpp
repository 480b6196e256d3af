#include "ui/controls/panel.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "ui/draw/drawing.h"
#include "ui/skin/skin_manager.h"

namespace ZarnUI {
namespace {

constexpr UINT kDefaultWheelLines = 3;

long long PositionAfter(const SCROLLINFO& info, long long current, UINT code, UINT tracked, int lineStep) noexcept {
  switch (code) {
    case SB_LINEUP: return current - lineStep;
    case SB_LINEDOWN: return current + lineStep;
    case SB_PAGEUP: return current - info.nPage;
    case SB_PAGEDOWN: return current + info.nPage;
    case SB_THUMBTRACK: return static_cast<int>(tracked);
    case SB_TOP: return info.nMin;
    case SB_BOTTOM: return info.nMax;
    default: return current;
  }
}

int MoveBar(CZarnScrollbar& bar, int position) {
  SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, position, 0};
  bar.SetScrollInfo(&info, TRUE);
  return info.nPos;
}

}  // namespace

void CZarnPanel::LoadFromXml(const CXMLAttribute* element) {
  CZarnUIBase::LoadFromXml(element);
  hscrollbarid_ = element->GetUInt(L"hscrollbarid");
  vscrollbarid_ = element->GetUInt(L"vscrollbarid");
}

void CZarnPanel::SaveToXml(CXMLAttribute* element) const {
  CZarnUIBase::SaveToXml(element);
  element->SetUInt(L"hscrollbarid", hscrollbarid_);
  element->SetUInt(L"vscrollbarid", vscrollbarid_);
}

std::unique_ptr<CZarnUIBase> CZarnPanel::Clone() const {
  auto clone = CloneAs<CZarnPanel>();
  AttachScrollbarsTo(*clone);
  return clone;
}

void CZarnPanel::AttachScrollbarsTo(CZarnPanel& clone) const {
  for (const auto& [id, vertical] : {std::pair{vscrollbarid_, true}, std::pair{hscrollbarid_, false}})
    if (const CZarnScrollbar* const model = id != 0 && skin_ ? skin_->FindScrollbar(id) : nullptr)
      clone.SetScrollbar(CloneOf(*model), vertical);
}

void CZarnPanel::SetScrollbar(std::unique_ptr<CZarnScrollbar> bar, bool vertical) {
  if (!vertical) {
    horizontalBar_ = std::move(bar);
    return;
  }
  bar->SetHostWnd(host_);
  verticalBar_ = Adopt(std::move(bar));
  verticalBar_->Scroll.Add(std::pair{this, &CZarnPanel::OnScroll});
}

void CZarnPanel::ForgetDescendant(const CZarnUIBase& leaving) {
  CZarnScrollbar* const bar = verticalBar_;
  if (Drop(verticalBar_, leaving)) bar->Scroll.Remove(*this);
}

void CZarnPanel::Layout(UINT sizeType, int width, int height) {
  if (sizeType == 0) CZarnUIBase::Layout(sizeType, width, height);
  if (!verticalBar_) return;
  RECT place = rect_;
  place.left = place.right - RectWidth(verticalBar_->GetDesignRect());
  verticalBar_->SetRect(place);
  // Alignment has put the thumb where it was designed, not where the position is.
  if (verticalBar_->HasRange()) verticalBar_->LayoutParts();
}

void CZarnPanel::OnMouseWheel(UINT keys, WheelDelta delta, POINT point) {
  CZarnUIBase::OnMouseWheel(keys, delta, point);
  CZarnScrollbar* const bar = verticalBar_;
  if (!bar || !bar->IsVisible()) return;

  UINT lines = kDefaultWheelLines;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  const bool up = static_cast<short>(delta) > 0;
  if (lines == WHEEL_PAGESCROLL) return bar->Scroll.Fire(up ? SB_PAGEUP : SB_PAGEDOWN, 0, bar);
  // A handler of a step may take the bar away.
  for (UINT line = 0; line < lines && bar == verticalBar_; ++line)
    bar->Scroll.Fire(up ? SB_LINEUP : SB_LINEDOWN, 0, bar);
}

void CZarnPanel::OnItemMouseWheel(CZarnUIBase*, UINT keys, WheelDelta delta, POINT point) {
  OnMouseWheel(keys, delta, point);
}

int CZarnPanel::ApplyScrollCode(CZarnScrollbar& bar, UINT code, UINT position, int lineStep) {
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
  bar.GetScrollInfo(&info);
  const long long wanted = PositionAfter(info, bar.GetPosition(), code, position, lineStep);
  return MoveBar(bar, static_cast<int>(std::clamp<long long>(wanted, INT_MIN, INT_MAX)));
}

int CZarnPanel::ShowScrollbar(int overflow) {
  if (!verticalBar_) return 0;
  const auto page = static_cast<UINT>(std::max<int>(RectHeight(rect_), 0));
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, overflow, page, verticalBar_->GetPosition(), 0};
  verticalBar_->SetScrollInfo(&info, TRUE);
  verticalBar_->SetVisible(true);
  return info.nPos;
}

void CZarnPanel::HideScrollbar() {
  if (!verticalBar_) return;
  verticalBar_->SetVisible(false);
  MoveBar(*verticalBar_, 0);
}

int CZarnPanel::VisibleBarWidth() const {
  return verticalBar_ && verticalBar_->IsVisible() ? RectWidth(verticalBar_->GetDesignRect()) : 0;
}

}  // namespace ZarnUI
