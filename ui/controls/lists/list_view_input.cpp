// The list view's selection, mouse and keys.
#include <algorithm>

#include "ui/controls/lists/list_view.h"

namespace ZarnUI {
namespace {

bool IsDown(int key) noexcept { return GetAsyncKeyState(key) < 0; }
bool IsCtrlDown() noexcept { return IsDown(VK_LCONTROL) || IsDown(VK_RCONTROL); }
bool IsShiftDown() noexcept { return IsDown(VK_LSHIFT) || IsDown(VK_RSHIFT); }

}  // namespace

void CZarnListView::BindItem(CZarnUIBase& control) {
  using Self = CZarnListView;
  static constexpr RowHandlers<Self> kHandlers{
      &Self::OnCellLButtonDown,   &Self::OnCellLButtonUp, &Self::OnCellRButtonDown, &Self::OnCellRButtonUp,
      &Self::OnCellLButtonDblClk, &Self::OnCellMouseMove, &Self::OnCellMouseLeave,  &Self::OnCellMouseWheel};
  kHandlers.Bind(this, control);
}

int CZarnListView::GetSelectedCount() const noexcept {
  return static_cast<int>(std::ranges::count_if(rows_, [](const auto& row) { return row->selected; }));
}

void CZarnListView::MarkRow(CListViewRow& row) {
  row.selected = true;
  if (!selectionStyle_) return;
  if (!row.selectionControl) {
    auto mark = selectionStyle_->Clone();
    BindItem(*mark);
    // Below the cells, and above the hover style.
    row.selectionControl = mark.release();
    InsertChildFirst(row.selectionControl);
    if (hoverStyle_) InsertChildFirst(hoverStyle_);
  }
  row.selectionControl->SetRect(StyleRect(row));
  row.selectionControl->SetVisible(true);
}

void CZarnListView::UnmarkRow(CListViewRow& row) {
  row.selected = false;
  // This may be the control whose click is being handled. It then outlives the message: see ui/lifetime.h.
  DeleteChild(std::exchange(row.selectionControl, nullptr));
}

void CZarnListView::ClearSelection() {
  for (const auto& row : rows_) UnmarkRow(*row);
  Invalidate();
}

// Whatever the view keeps is settled before it reports, and any index that it goes on with afterwards is held: the
// handlers of SelChanged and of the row events may delete rows, or the view.
void CZarnListView::SelectRow(int index, bool select) {
  if (CListViewRow* const row = GetRow(index)) select ? MarkRow(*row) : UnmarkRow(*row);
  const int oldAnchor = std::exchange(anchorIndex_, index);
  InvalidateRow(oldAnchor);
  InvalidateRow(index);
  SelChanged.Fire(index, oldAnchor);
}

void CZarnListView::SelectOnly(int index) {
  ClearSelection();
  SelectRow(index, true);
}

void CZarnListView::SelectRange(int anchor, int index) {
  const HeldIndex kept{*this, anchor};
  HeldIndex next{*this, anchor < 0 ? 0 : std::min(anchor, index), true};
  const HeldIndex last{*this, anchor < 0 ? index : std::max(anchor, index), true};
  for (; next <= last; ++next) SelectRow(next, true);
  anchorIndex_ = kept;
  SelChanged.Fire(kept, kept);
}

void CZarnListView::SelectNothing() {
  ClearSelection();
  const int old = std::exchange(anchorIndex_, kNoRow);
  InvalidateRow(old);
  SelChanged.Fire(kNoRow, old);
}

void CZarnListView::ReportAnchor(int oldAnchor) {
  if (anchorIndex_ == oldAnchor) return;
  InvalidateRow(anchorIndex_);
  InvalidateRow(oldAnchor);
  SelChanged.Fire(anchorIndex_, oldAnchor);
}

bool CZarnListView::AddsToSelection() const noexcept { return multiple_ && IsCtrlDown(); }

void CZarnListView::FireOnRow(const RowEvent& event, CZarnUIBase* sender, UINT keys, POINT point) const {
  if (const int index = RowAtPoint(point); index != kNoRow) event.Fire(index, sender, keys, point);
}

void CZarnListView::OnCellLButtonDown(CZarnUIBase* sender, UINT keys, POINT point) {
  // The press has given the focus to the cell, which would keep the arrow keys to itself.
  SetFocus();
  FireOnRow(RowLButtonDown, sender, keys, point);
}

void CZarnListView::OnCellRButtonDown(CZarnUIBase* sender, UINT keys, POINT point) {
  FireOnRow(RowRButtonDown, sender, keys, point);
}

void CZarnListView::OnCellLButtonDblClk(CZarnUIBase* sender, UINT keys, POINT point) {
  FireOnRow(RowLButtonDblClk, sender, keys, point);
}

void CZarnListView::OnCellLButtonUp(CZarnUIBase* sender, UINT keys, POINT point) {
  const HeldIndex index{*this, RowAtPoint(point)};
  const HeldIndex oldAnchor{*this, anchorIndex_};
  if (!AddsToSelection()) ClearSelection();
  if (multiple_ && IsShiftDown()) {
    SelectRange(oldAnchor, index);
  } else {
    const CListViewRow* const row = GetRow(index);
    const bool select = row && !(row->selected && IsCtrlDown());
    if (row) SelectRow(index, select);
    anchorIndex_ = select ? static_cast<int>(index) : kNoRow;
    ReportAnchor(oldAnchor);
  }
  RowLButtonUp.Fire(index, sender, keys, point);
}

void CZarnListView::OnCellRButtonUp(CZarnUIBase* sender, UINT keys, POINT point) {
  const HeldIndex index{*this, RowAtPoint(point)};
  const HeldIndex oldAnchor{*this, std::exchange(anchorIndex_, index)};
  const CListViewRow* const row = GetRow(index);
  const bool withinSelection = row && row->selected && GetSelectedCount() > 1;
  if (!AddsToSelection() && !withinSelection) {
    if (row) SelectOnly(index);
    ReportAnchor(oldAnchor);
  }
  RowRButtonUp.Fire(index, sender, keys, point);
}

void CZarnListView::OnCellMouseMove(CZarnUIBase* sender, UINT keys, POINT point) {
  const int index = RowAtPoint(point);
  if (index != hotIndex_) {
    if (hoverStyle_) {
      const bool show = index != kNoRow && index != anchorIndex_;
      hoverStyle_->SetVisible(show);
      if (show) hoverStyle_->SetRect(StyleRect(*rows_[index]));
    }
    InvalidateRow(std::exchange(hotIndex_, index));
    InvalidateRow(index);
  }
  if (index != kNoRow) RowMouseMove.Fire(index, sender, keys, point);
}

void CZarnListView::EndHover() {
  if (HideHoverStyle()) InvalidateRow(std::exchange(hotIndex_, kNoRow));
}

void CZarnListView::OnCellMouseLeave(CZarnUIBase*, UINT, POINT) { EndHover(); }

void CZarnListView::OnCellMouseWheel(CZarnUIBase*, UINT keys, WheelDelta delta, POINT point) {
  OnMouseWheel(keys, delta, point);
}

void CZarnListView::OnMouseMove(UINT keys, POINT point) {
  CZarnPanel::OnMouseMove(keys, point);
  EndHover();
}

void CZarnListView::OnMouseLeave(UINT keys, POINT point) {
  CZarnPanel::OnMouseLeave(keys, point);
  EndHover();
  hotIndex_ = kNoRow;
}

void CZarnListView::OnLButtonUp(UINT keys, POINT point) {
  if (!AddsToSelection()) SelectNothing();
  CZarnPanel::OnLButtonUp(keys, point);
}

void CZarnListView::OnRButtonUp(UINT keys, POINT point) {
  if (!AddsToSelection()) SelectNothing();
  CZarnPanel::OnRButtonUp(keys, point);
}

void CZarnListView::OnKeyDown(WPARAM key, LPARAM) {
  // These come before a click that is to extend the selection, so they must not reduce it to the anchor.
  if (multiple_ && (key == VK_CONTROL || key == VK_SHIFT)) return;
  int index = anchorIndex_;
  if (key == VK_UP) index = std::max(index - 1, 0);
  if (key == VK_DOWN) index = std::max(std::min(index + 1, GetRowCount() - 1), 0);
  const HeldIndex selected{*this, index};
  SelectOnly(selected);

  const CListViewRow* const row = GetRow(selected);
  if (row && !IsInSight(*row) && GetVerticalBar())
    OnScroll(key == VK_UP ? SB_LINEUP : SB_LINEDOWN, 0, GetVerticalBar());
}

}  // namespace ZarnUI
