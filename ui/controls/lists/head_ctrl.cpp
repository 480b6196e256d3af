#include "ui/controls/lists/head_ctrl.h"

#include <algorithm>
#include <utility>

#include "framework/util/geometry.h"
#include "ui/skin/skin_manager.h"

namespace ZarnUI {

void CZarnHeadCtrl::LoadFromXml(const CXMLAttribute* element) {
  CZarnUIBase::LoadFromXml(element);
  for (const CXMLAttribute& child : element->Children()) {
    const std::wstring tag = child.GetTagName();
    if (tag == L"splitbutton") {
      splitButton_ = models_.Adopt(std::make_unique<CZarnButton>());
      splitButton_->LoadFromXml(&child);
      splitButton_->SetHostWnd(host_);
      splitButton_->SetSkin(skin_);
    } else if (tag == L"Columns") {
      for (const CXMLAttribute& item : child.Children())
        if (item.GetTagName() == L"item") LoadColumn(item);
    }
  }
}

void CZarnHeadCtrl::LoadColumn(const CXMLAttribute& item) {
  CHeadColumn column{.name = item.GetString(L"name"),
                     .width = item.GetInt(L"width"),
                     .height = item.GetInt(L"height"),
                     .min = item.GetInt(L"min", CHeadColumn::kNoLimit),
                     .max = item.GetInt(L"max", CHeadColumn::kNoLimit),
                     .lock = item.GetBool(L"lock"),
                     .cell = models_.Adopt(std::make_unique<CZarnUIBase>())};
  column.cell->SetDesignRect(0, 0, column.width, column.height);
  column.cell->SetHostWnd(host_);
  column.cell->SetSkin(skin_);
  if (CXMLAttribute content; skin_ && item.FirstChild(content)) skin_->BuildControls(content, host_, column.cell);
  columns_.push_back(std::move(column));
}

template <class Control>
Control* CZarnHeadCtrl::AddPart(const Control& model) {
  Control* const part = Adopt(CloneOf(model));
  part->SetVisible(true);
  return part;
}

void CZarnHeadCtrl::AddColumn(CHeadColumn column, const CZarnButton* split) {
  if (column.cell) column.cell = AddPart(*column.cell);
  if (split) {
    column.split = splitButton_ = AddPart(*split);
    column.split->LButtonDown.Add(std::pair{this, &CZarnHeadCtrl::OnSplitLButtonDown});
    column.split->MouseMove.Add(std::pair{this, &CZarnHeadCtrl::OnSplitMouseMove});
    column.split->LButtonUp.Add(std::pair{this, &CZarnHeadCtrl::OnSplitLButtonUp});
  }
  columns_.push_back(std::move(column));
}

std::unique_ptr<CZarnUIBase> CZarnHeadCtrl::Clone() const {
  auto clone = CloneAs<CZarnHeadCtrl>();
  // The clone of a clone would have every part twice.
  clone->DeleteAllChildren();
  for (const CHeadColumn& column : columns_) clone->AddColumn(column, splitButton_);
  return clone;
}

void CZarnHeadCtrl::Layout(UINT sizeType, int width, int height) {
  CZarnUIBase::Layout(sizeType, width, height);
  int left = rect_.left;
  for (const CHeadColumn& column : columns_) {
    const int right = left + column.width;
    const int seam = right - (column.split ? RectWidth(column.split->GetRect()) : 0);
    if (column.cell) column.cell->SetRect({left, rect_.top, seam, rect_.bottom});
    if (column.split) column.split->SetRect({seam, rect_.top, right, rect_.bottom});
    left = right;
  }
  Invalidate();
}

void CZarnHeadCtrl::ForgetDescendant(const CZarnUIBase& leaving) {
  CZarnUIBase::ForgetDescendant(leaving);
  for (CHeadColumn& column : columns_) {
    Drop(column.cell, leaving);
    // Its release will not come.
    if (Drop(column.split, leaving)) dragging_ = false;
  }
  Drop(splitButton_, leaving);
}

SIZE CZarnHeadCtrl::GetColumnSize(int index) const noexcept {
  if (index < 0 || index >= std::ssize(columns_)) return {};
  return {columns_[index].width, columns_[index].height};
}

int CZarnHeadCtrl::GetTotalWidth() const noexcept {
  int total = 0;
  for (const CHeadColumn& column : columns_) total += column.width;
  return total;
}

CHeadColumn* CZarnHeadCtrl::FindColumnBySplit(const CZarnUIBase* control, int& index) noexcept {
  const auto found = control ? std::ranges::find(columns_, control, &CHeadColumn::split) : columns_.end();
  index = found == columns_.end() ? -1 : static_cast<int>(found - columns_.begin());
  return index < 0 ? nullptr : &*found;
}

void CZarnHeadCtrl::OnSplitLButtonDown(CZarnUIBase* sender, UINT, POINT point) {
  int index = 0;
  const CHeadColumn* const column = FindColumnBySplit(sender, index);
  if (!column || column->lock) return;
  dragging_ = true;
  dragStartX_ = point.x;
  dragStartWidth_ = column->width;
}

void CZarnHeadCtrl::OnSplitMouseMove(CZarnUIBase* sender, UINT, POINT point) {
  if (!HostHasCapture()) dragging_ = false;
  int index = 0;
  CHeadColumn* const column = dragging_ ? FindColumnBySplit(sender, index) : nullptr;
  if (!column) return;
  int width = dragStartWidth_ + (point.x - dragStartX_);
  if (column->min >= 0) width = std::max(width, column->min);
  if (column->max >= 0) width = std::min(width, column->max);
  column->width = std::max(width, RectWidth(sender->GetRect()));
  Layout(0, 0, 0);
  ColumnResized.Fire(index, this);
}

void CZarnHeadCtrl::OnSplitLButtonUp(CZarnUIBase*, UINT, POINT) { dragging_ = false; }

}  // namespace ZarnUI
