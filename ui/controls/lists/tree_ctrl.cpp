#include "ui/controls/lists/tree_ctrl.h"

namespace ZarnUI {

void CTreeNode::AddChild(CZarnUIBase* childItem, int childData) {
  CTreeNode& child = children.emplace_back();
  child.parentItem = item;
  child.item = childItem;
  child.data = childData;
  if (comparer) children.sort(comparer);
}

void CZarnTreeCtrl::LoadFromXml(const CXMLAttribute* element) {
  CZarnPanel::LoadFromXml(element);
  spacing_.Load(*element);
}

std::unique_ptr<CZarnUIBase> CZarnTreeCtrl::Clone() const {
  auto clone = CloneAs<CZarnTreeCtrl>();
  AttachScrollbarsTo(*clone);
  clone->spacing_ = spacing_;
  return clone;
}

bool CZarnTreeCtrl::InsertItem(CZarnUIBase* parentItem, CZarnUIBase* item, int data) {
  CTreeNode* const parent = root_.FindChild(parentItem, true);
  (parent ? *parent : root_).AddChild(item, data);
  BindItem(*item);
  item->SetAlign(kAlignDefault);
  const bool added = AddChild(item);
  RelayoutItems();
  Invalidate();
  return added;
}

void CZarnTreeCtrl::BindItem(CZarnUIBase& control) {
  using Self = CZarnTreeCtrl;
  static constexpr RowHandlers<Self> kHandlers{
      &Self::OnItemLButtonDown,   &Self::OnItemLButtonUp, &Self::OnItemRButtonDown, &Self::OnItemRButtonUp,
      &Self::OnItemLButtonDblClk, &Self::OnItemMouseMove, &Self::OnItemMouseLeave,  &Self::OnItemMouseWheel};
  kHandlers.Bind(this, control);
}

void CZarnTreeCtrl::Layout(UINT sizeType, int width, int height) {
  CZarnPanel::Layout(sizeType, width, height);
  RelayoutItems();
}

void CZarnTreeCtrl::OnScroll(UINT code, UINT position, CZarnScrollbar* bar) {
  ScrollRows(code, position, bar, kLineStep);
  RelayoutItems();
  Invalidate();
}

void CZarnTreeCtrl::OnItemLButtonDown(CZarnUIBase* sender, UINT keys, POINT point) {
  const CZarnUIBase& item = FireFrom(ItemLButtonDown, sender, keys, point);
  if (CTreeNode* const node = root_.FindChild(&item, true)) node->flags |= CTreeNode::kPressed;
}

void CZarnTreeCtrl::OnItemLButtonUp(CZarnUIBase* sender, UINT keys, POINT point) {
  CZarnUIBase& item = FireFrom(ItemLButtonUp, sender, keys, point);
  CTreeNode* const node = root_.FindChild(&item, true);
  if (!node) return;
  node->expanded = !node->expanded;
  RelayoutItems();
  Invalidate();

  if (!(node->flags & CTreeNode::kPressed) || &item == selectedItem_) return;
  SelChanged.Fire(&item, selectedItem_);
  selectedItem_ = &item;
  node->flags &= ~CTreeNode::kPressed;
}

void CZarnTreeCtrl::OnItemRButtonDown(CZarnUIBase* sender, UINT keys, POINT point) {
  FireFrom(ItemRButtonDown, sender, keys, point).SetState(kStateDown);
}

void CZarnTreeCtrl::OnItemRButtonUp(CZarnUIBase* sender, UINT keys, POINT point) {
  CZarnUIBase& item = FireFrom(ItemRButtonUp, sender, keys, point);
  if (!item.HasState(kStateDown) || &item == selectedItem_) return;
  item.SetState(kStateChecked);
  SelChanged.Fire(&item, selectedItem_);
  if (selectedItem_) selectedItem_->ModifyState(kStateUnchecked, kStateChecked);
  selectedItem_ = &item;
  item.ModifyState(0, kStateDown);
}

}  // namespace ZarnUI
