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
  const CZarnUIBase* const item = FireFrom(ItemLButtonDown, sender, keys, point);
  if (CTreeNode* const node = item ? root_.FindChild(item, true) : nullptr) node->flags |= CTreeNode::kPressed;
}

void CZarnTreeCtrl::OnItemLButtonUp(CZarnUIBase* sender, UINT keys, POINT point) {
  CZarnUIBase* const item = FireFrom(ItemLButtonUp, sender, keys, point);
  CTreeNode* const node = item ? root_.FindChild(item, true) : nullptr;
  if (!node) return;
  node->expanded = !node->expanded;
  RelayoutItems();
  Invalidate();

  if (!(node->flags & CTreeNode::kPressed) || item == selectedItem_) return;
  node->flags &= ~CTreeNode::kPressed;
  Select(*item);
}

void CZarnTreeCtrl::OnItemRButtonDown(CZarnUIBase* sender, UINT keys, POINT point) {
  if (CZarnUIBase* const item = FireFrom(ItemRButtonDown, sender, keys, point)) item->SetState(kStateDown);
}

void CZarnTreeCtrl::OnItemRButtonUp(CZarnUIBase* sender, UINT keys, POINT point) {
  CZarnUIBase* const item = FireFrom(ItemRButtonUp, sender, keys, point);
  if (!item || !item->HasState(kStateDown) || item == selectedItem_) return;
  item->SetState(kStateChecked);
  if (CZarnUIBase* const old = Select(*item)) old->ModifyState(kStateUnchecked, kStateChecked);
  if (Holds(*item)) item->ModifyState(0, kStateDown);
}

}  // namespace ZarnUI
