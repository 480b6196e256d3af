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

void CZarnListView::SelectRow(int index, bool select) {
  if (CListViewRow* const row = GetRow(index)) select ? MarkRow(*row) : UnmarkRow(*row);
  SelChanged.Fire(index, anchorIndex_);
  InvalidateRow(std::exchange(anchorIndex_, index));
  InvalidateRow(index);
}

void CZarnListView::SelectOnly(int index) {
  ClearSelection();
  SelectRow(index, true);
}

void CZarnListView::SelectRange(int anchor, int index) {
  const int first = anchor < 0 ? 0 : std::min(anchor, index);
  const int last = anchor < 0 ? index : std::max(anchor, index);
  for (int i = first; i <= last; ++i) SelectRow(i, true);
  anchorIndex_ = anchor;
  SelChanged.Fire(anchor, anchor);
}

void CZarnListView::SelectNothing() {
  ClearSelection();
  const int old = std::exchange(anchorIndex_, kNoRow);
  SelChanged.Fire(kNoRow, old);
  InvalidateRow(old);
}

void CZarnListView::ReportAnchor(int oldAnchor) {
  if (anchorIndex_ == oldAnchor) return;
  SelChanged.Fire(anchorIndex_, oldAnchor);
  InvalidateRow(anchorIndex_);
  InvalidateRow(oldAnchor);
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
  const int index = RowAtPoint(point);
  const int oldAnchor = anchorIndex_;
  if (!AddsToSelection()) ClearSelection();
  if (multiple_ && IsShiftDown()) {
    SelectRange(oldAnchor, index);
  } else {
    const CListViewRow* const row = GetRow(index);
    const bool select = row && !(row->selected && IsCtrlDown());
    if (row) SelectRow(index, select);
    anchorIndex_ = select ? index : kNoRow;
    ReportAnchor(oldAnchor);
  }
  RowLButtonUp.Fire(index, sender, keys, point);
}

void CZarnListView::OnCellRButtonUp(CZarnUIBase* sender, UINT keys, POINT point) {
  const int index = RowAtPoint(point);
  const int oldAnchor = std::exchange(anchorIndex_, index);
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
  if (index != kNoRow) RowMouseMove.Fire(index, sender, keys, point);
  if (index == hotIndex_) return;
  if (hoverStyle_) {
    const bool show = index != kNoRow && index != anchorIndex_;
    hoverStyle_->SetVisible(show);
    if (show) hoverStyle_->SetRect(StyleRect(*rows_[index]));
  }
  InvalidateRow(std::exchange(hotIndex_, index));
  InvalidateRow(index);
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
  SelectOnly(index);

  const CListViewRow* const row = GetRow(index);
  if (row && !IsInSight(*row) && GetVerticalBar())
    OnScroll(key == VK_UP ? SB_LINEUP : SB_LINEDOWN, 0, GetVerticalBar());
}

}  // namespace ZarnUI
