#include "ui/controls/lists/list_ctrl.h"

#include <algorithm>

#include "ui/draw/drawing.h"
#include "ui/skin/skin_manager.h"

namespace ZarnUI {
namespace {

constexpr LONG kLongestLineStep = 30;

bool KeepsItsPlace(const CZarnUIBase* child) {
  return child->GetType() == ControlKind::Scrollbar || child->GetName() == L"column";
}

void ShowItemState(CZarnUIBase& item, unsigned bit) {
  item.SetState(bit);
  item.Invalidate();
}

}  // namespace

void CZarnListCtrl::LoadFromXml(const CXMLAttribute* element) {
  CZarnPanel::LoadFromXml(element);
  view_ = element->GetString(L"view", L"icon");
  spacing_.Load(*element);
  hspace_ = element->GetInt(L"hspace", RowSpacing::kSkinDefault);
  headCtrlId_ = element->GetInt(L"headctrlid");
}

void CZarnListCtrl::SaveToXml(CXMLAttribute* element) const {
  CZarnPanel::SaveToXml(element);
  element->SetString(L"view", view_);
  spacing_.Save(*element);
  element->SetInt(L"hspace", hspace_);
}

std::unique_ptr<CZarnUIBase> CZarnListCtrl::Clone() const {
  auto clone = CloneAs<CZarnListCtrl>();
  AttachScrollbarsTo(*clone);
  clone->view_ = view_;
  clone->spacing_ = spacing_;
  clone->hspace_ = hspace_;
  clone->cell_ = cell_;
  if (const CZarnUIBase* const head = skin_ && headCtrlId_ ? skin_->FindTemplateById(headCtrlId_) : nullptr)
    clone->headCtrl_ = clone->Adopt(head->Clone());
  return clone;
}

bool CZarnListCtrl::InsertItem(const wchar_t* name, CZarnUIBase* item) {
  item->SetName(name ? name : L"");
  BindItem(*item);
  item->SetAlign(kAlignDefault);
  const RECT design = AtOrigin(item->GetDesignRect());
  cell_ = {std::max(cell_.cx, design.right), std::max(cell_.cy, design.bottom)};
  const bool added = AddChild(item);
  if (CZarnScrollbar* const bar = GetVerticalBar()) bar->Reattach();
  SortItems();
  RelayoutItems();
  return added;
}

void CZarnListCtrl::ForgetDescendant(const CZarnUIBase& leaving) {
  CItemPanel::ForgetDescendant(leaving);
  Drop(headCtrl_, leaving);
}

void CZarnListCtrl::BindItem(CZarnUIBase& control) {
  using Self = CZarnListCtrl;
  static constexpr RowHandlers<Self> kHandlers{
      &Self::OnItemLButtonDown,   &Self::OnItemLButtonUp, &Self::OnItemRButtonDown, &Self::OnItemRButtonUp,
      &Self::OnItemLButtonDblClk, &Self::OnItemMouseMove, &Self::OnItemMouseLeave,  &Self::OnItemMouseWheel};
  kHandlers.Bind(this, control);
}

void CZarnListCtrl::SortItems() {
  if (!comparer_) return;
  std::vector<CZarnUIBase*> children = Children();
  std::ranges::stable_sort(children, comparer_);
  for (CZarnUIBase* child : children) child->Reattach();
}

RECT CZarnListCtrl::CellRect(int index, int width) const noexcept {
  const int room = width - spacing_.border.left - spacing_.border.right;
  const int pitch = cell_.cx + hspace_;
  const int columns = pitch > 0 ? std::max((room + hspace_) / pitch, 0) : 0;
  const int gap = std::max<int>((room - cell_.cx * columns) / (columns + 1), hspace_);
  // Where no cell fits, each one wraps to a new line, the first one too.
  const int column = columns ? index % columns : 0;
  const int line = columns ? index / columns : index + 1;
  return RectAt({spacing_.border.left + (column + 1) * gap + column * cell_.cx,
                 spacing_.border.top + line * (cell_.cy + spacing_.vspace)},
                cell_.cx, cell_.cy);
}

void CZarnListCtrl::RelayoutItems() {
  CZarnScrollbar* const bar = GetVerticalBar();
  if (RectWidth(rect_) == 0 || RectHeight(rect_) == 0 || cell_.cx == 0 || cell_.cy == 0) {
    if (bar && bar->IsVisible()) bar->SetVisible(false);
    return;
  }

  std::vector<CZarnUIBase*> items = Children();
  std::erase_if(items, KeepsItsPlace);
  const int count = static_cast<int>(items.size());
  const auto overflowAt = [&](int width) {
    return count ? CellRect(count - 1, width).bottom + spacing_.border.bottom - RectHeight(rect_) : 0;
  };

  // The bar may cost a column, and then the grid grows longer still.
  int width = RectWidth(rect_);
  if (bar && overflowAt(width) > 0) width -= RectWidth(bar->GetDesignRect());
  FitScrollbar(overflowAt(width));
  for (int i = 0; i < count; ++i) {
    RECT cell = CellRect(i, width);
    OffsetRect(&cell, rect_.left, rect_.top - scrollOffset_);
    items[i]->SetRect(cell);
  }
}

void CZarnListCtrl::Layout(UINT sizeType, int width, int height) {
  CZarnPanel::Layout(sizeType, width, height);
  RelayoutItems();
}

void CZarnListCtrl::OnScroll(UINT code, UINT position, CZarnScrollbar* bar) {
  ScrollRows(code, position, bar, std::min(cell_.cy, kLongestLineStep));
  RelayoutItems();
  Invalidate();
}

void CZarnListCtrl::OnLButtonUp(UINT keys, POINT point) {
  CZarnPanel::OnLButtonUp(keys, point);
  CZarnUIBase* const old = std::exchange(selectedItem_, nullptr);
  if (!old) return;
  SelChanged.Fire(nullptr, old);
  if (Holds(*old)) ShowItemState(*old, kStateUnchecked);
}

void CZarnListCtrl::OnItemLButtonDown(CZarnUIBase* sender, UINT keys, POINT point) {
  if (CZarnUIBase* const item = FireFrom(ItemLButtonDown, sender, keys, point)) ShowItemState(*item, kStateDown);
}

void CZarnListCtrl::OnItemLButtonUp(CZarnUIBase* sender, UINT keys, POINT point) {
  CZarnUIBase* const item = FireFrom(ItemLButtonUp, sender, keys, point);
  if (!item || !item->HasState(kStateDown) || item == selectedItem_) return;
  ShowItemState(*item, kStateChecked);
  if (CZarnUIBase* const old = Select(*item)) ShowItemState(*old, kStateUnchecked);
  if (Holds(*item)) item->ModifyState(0, kStateDown);
}

void CZarnListCtrl::OnItemRButtonDown(CZarnUIBase* sender, UINT keys, POINT point) {
  if (CZarnUIBase* const item = FireFrom(ItemRButtonDown, sender, keys, point)) ShowItemState(*item, kStateDown);
}

void CZarnListCtrl::OnItemRButtonUp(CZarnUIBase* sender, UINT keys, POINT point) {
  if (CZarnUIBase* const item = FireFrom(ItemRButtonUp, sender, keys, point)) item->ModifyState(0, kStateDown);
}

}  // namespace ZarnUI
