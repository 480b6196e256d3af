#pragma once

#include "ui/controls/lists/item_panel.h"
#include "ui/controls/lists/tree_panel.h"

namespace ZarnUI {

struct CTreeNode : TreeNodeBase<CTreeNode> {
  // A left press on the row has not yet become a selection.
  static constexpr int kPressed = 4;

  // At the end, or where the comparer puts it.
  void AddChild(CZarnUIBase* childItem, int childData);

  CZarnUIBase* parentItem = nullptr;
  int data = 0;
  int flags = 0;
  bool (*comparer)(const CTreeNode& first, const CTreeNode& second) = nullptr;
};

// A tree whose rows are controls of the caller's making. A left click both selects a row and expands or collapses it.
// Nothing is indented: a row shows its depth itself.
class CZarnTreeCtrl : public CTreePanel<CTreeNode, CItemPanel<MouseEvent>> {
 public:
  CZarnTreeCtrl() = default;

  void LoadFromXml(const CXMLAttribute* element) override;
  void Layout(UINT sizeType, int width, int height) override;
  // Has no rows.
  std::unique_ptr<CZarnUIBase> Clone() const override;
  void OnScroll(UINT code, UINT position, CZarnScrollbar* bar) override;
  // The tree takes the item, as AddChild does. The row goes to the top level if `parentItem` is no row.
  virtual bool InsertItem(CZarnUIBase* parentItem, CZarnUIBase* item, int data);

 private:
  void BindItem(CZarnUIBase& control);
  void OnItemLButtonDown(CZarnUIBase* sender, UINT keys, POINT point);
  void OnItemLButtonUp(CZarnUIBase* sender, UINT keys, POINT point);
  void OnItemRButtonDown(CZarnUIBase* sender, UINT keys, POINT point);
  void OnItemRButtonUp(CZarnUIBase* sender, UINT keys, POINT point);
};

}  // namespace ZarnUI
