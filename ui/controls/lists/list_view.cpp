// The list view's skin, rows and layout.
#include "ui/controls/lists/list_view.h"

#include <algorithm>

#include "ui/controls/lists/head_ctrl.h"
#include "ui/draw/drawing.h"
#include "ui/skin/words.h"

namespace ZarnUI {
namespace {

constexpr Word<RowMode> kRowModes[] = {
    {L"fullrow", RowMode::FullRow}, {L"fullview", RowMode::FullView}, {L"grid", RowMode::Grid}};

// Where an index stands once the row at `gone` has been taken out. One that named that row names none, or in a run the
// row before.
int IndexPast(int index, int gone, bool inRun) noexcept {
  if (index < gone) return index;
  return index == gone && !inRun ? CZarnListView::kNoRow : index - 1;
}

}  // namespace

void CZarnListView::LoadFromXml(const CXMLAttribute* element) {
  CZarnPanel::LoadFromXml(element);
  rowHeight_ = element->GetInt(L"rowheight");
  multiple_ = element->GetBool(L"multiple");
  rowMode_ = ValueOf(kRowModes, element->GetString(L"rowselect"), RowMode::FullRow);
  for (const CXMLAttribute& item : ItemTemplateElements(*element)) LoadItemTemplate(item);
  LoadStyles(*element);
}

std::unique_ptr<CZarnUIBase> CZarnListView::Clone() const {
  auto clone = CloneAs<CZarnListView>();
  AttachScrollbarsTo(*clone);
  clone->rowHeight_ = rowHeight_;
  clone->multiple_ = multiple_;
  clone->rowMode_ = rowMode_;
  clone->TakeSkinParts(*this);
  for (CZarnUIBase* child : clone->Children()) {
    auto* const header = dynamic_cast<CZarnHeadCtrl*>(child);
    if (!header) continue;
    clone->header_ = header;
    header->ColumnResized.Add(std::pair{clone.get(), &CZarnListView::OnHeaderResized});
  }
  return clone;
}

CListViewRow* CZarnListView::AppendRow(std::wstring_view templateName) {
  const auto model = std::ranges::find(itemTemplates_, templateName, &CZarnUIBase::GetName);
  if (model == itemTemplates_.end()) return nullptr;
  CListViewRow& row = *rows_.emplace_back(std::make_unique<CListViewRow>());
  const int designed = RectHeight((*model)->GetDesignRect());
  row.height = designed > 0 ? designed : std::max(rowHeight_, 0);
  CloneCells((*model)->Children(), row.cells, true);
  for (CZarnUIBase* cell : row.cells) BindItem(*cell);

  // Rows pass under the header and the bar.
  if (header_) header_->Reattach();
  if (CZarnScrollbar* const bar = GetVerticalBar()) bar->Reattach();
  Relayout();
  return &row;
}

CListViewRow* CZarnListView::GetRow(int index) noexcept {
  return index >= 0 && index < GetRowCount() ? rows_[index].get() : nullptr;
}

int CZarnListView::RowAtPoint(POINT point) const noexcept {
  const auto found = std::ranges::find_if(rows_, [&](const auto& row) { return PtInRect(&row->rect, point); });
  return found == rows_.end() ? kNoRow : static_cast<int>(found - rows_.begin());
}

int CZarnListView::GetTotalHeight() const noexcept {
  int total = 0;
  for (const auto& row : rows_) total += row->height;
  return total;
}

RECT CZarnListView::StyleRect(const CListViewRow& row) const noexcept {
  RECT area = row.rect;
  if (rowMode_ == RowMode::FullView) area.right = area.left + RectWidth(rect_);
  return area;
}

void CZarnListView::InvalidateRow(int index) noexcept {
  const CListViewRow* const row = GetRow(index);
  // A null window would stand for all windows.
  if (!row || !host_) return;
  const RECT area = StyleRect(*row);
  InvalidateRect(host_, &area, FALSE);
}

CZarnHeadCtrl* CZarnListView::VisibleHeader() const { return header_ && header_->IsVisible() ? header_ : nullptr; }

bool CZarnListView::IsInSight(const CListViewRow& row) const {
  const int top = VisibleHeader() ? header_->GetRect().bottom : rect_.top;
  return row.rect.top >= top && row.rect.bottom <= rect_.bottom;
}

int CZarnListView::Overflow() const {
  const int excess = GetTotalHeight() - RectHeight(rect_);
  // A hidden header lengthens the range, but does not call for the bar.
  const bool headerCounts = excess > 0 ? header_ != nullptr : VisibleHeader() && !rows_.empty();
  return excess + (headerCounts ? RectHeight(header_->GetDesignRect()) : 0);
}

void CZarnListView::PlaceHeader() {
  if (header_) header_->SetRect(RectAt(TopLeft(rect_), RowAreaWidth(), RectHeight(header_->GetDesignRect())));
}

void CZarnListView::Layout(UINT, int width, int height) {
  CZarnPanel::Layout(kPlaceBarOnly, width, height);
  if (!EqualRect(&lastRect_, &rect_)) layoutValid_ = false;
  lastRect_ = rect_;
  // The header's width depends on whether the bar shows.
  if (!layoutValid_) FitScrollbar(Overflow());
  PlaceHeader();
  if (layoutValid_) return;

  LayoutRows();
  const CListViewRow* const hot = GetRow(hotIndex_);
  if (hot && hoverStyle_ && hoverStyle_->IsVisible()) hoverStyle_->SetRect(StyleRect(*hot));
  layoutValid_ = true;
}

int CZarnListView::CellWidth(const CZarnUIBase& cell, int column) const {
  if (VisibleHeader()) return header_->GetColumnSize(column).cx;
  const int designed = RectWidth(cell.GetDesignRect());
  if (RectWidth(designRect_) == 0) return designed;
  const float share = static_cast<float>(designed) / static_cast<float>(RectWidth(designRect_));
  return static_cast<int>(static_cast<float>(RowAreaWidth()) * share);
}

int CZarnListView::LayoutRows() {
  int y = rect_.top - scrollOffset_;
  int width = RowAreaWidth();
  if (VisibleHeader()) {
    y += RectHeight(header_->GetRect());
    width = std::min(width, header_->GetTotalWidth());
  }

  for (const auto& row : rows_) {
    row->rect = RectAt({rect_.left, y}, width, row->height);
    if (row->selectionControl) row->selectionControl->SetRect(StyleRect(*row));
    int x = rect_.left;
    for (int column = 0; CZarnUIBase * cell : row->cells) {
      const int cellWidth = CellWidth(*cell, column++);
      cell->SetRect(RectAt({x, y}, cellWidth, row->height));
      x += cellWidth;
    }
    y += row->height;
  }
  return y;
}

void CZarnListView::Relayout() {
  layoutValid_ = false;
  Layout(0, 0, 0);
  Invalidate();
}

void CZarnListView::ForgetDescendant(const CZarnUIBase& leaving) {
  CTemplatePanel::ForgetDescendant(leaving);
  CZarnHeadCtrl* const header = header_;
  if (Drop(header_, leaving)) header->ColumnResized.Remove(*this);

  std::vector<CZarnUIBase*> orphanedMarks;
  for (int index = GetRowCount() - 1; index >= 0; --index) {
    CListViewRow& row = *rows_[index];
    Drop(row.selectionControl, leaving);
    const auto gone = std::erase_if(row.cells, [&](const CZarnUIBase* cell) { return cell->IsWithin(leaving); });
    if (gone == 0 || !row.cells.empty()) continue;
    if (row.selectionControl) orphanedMarks.push_back(row.selectionControl);
    rows_.erase(rows_.begin() + index);
    if (hotIndex_ == index) HideHoverStyle();
    for (int* kept : {&hotIndex_, &anchorIndex_}) *kept = IndexPast(*kept, index, false);
    for (HeldIndex* held : heldIndexes_) held->Follow(index);
  }
  layoutValid_ = false;
  // Deleting one brings it back here, when no row holds it any more.
  for (CZarnUIBase* mark : orphanedMarks) DeleteChild(mark);
}

CZarnListView::HeldIndex::HeldIndex(CZarnListView& view, int index, bool inRun)
    : view_{view}, index_{index}, inRun_{inRun} {
  view_.heldIndexes_.push_back(this);
}

CZarnListView::HeldIndex::~HeldIndex() { std::erase(view_.heldIndexes_, this); }

void CZarnListView::HeldIndex::Follow(int gone) noexcept { index_ = IndexPast(index_, gone, inRun_); }

void CZarnListView::OnScroll(UINT code, UINT position, CZarnScrollbar* bar) {
  ScrollRows(code, position, bar, rowHeight_);
  Relayout();
}

void CZarnListView::OnHeaderResized(int, CZarnHeadCtrl*) { Relayout(); }

}  // namespace ZarnUI
