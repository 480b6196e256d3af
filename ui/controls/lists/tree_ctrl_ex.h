#pragma once

#include <map>

#include "ui/controls/lists/template_panel.h"
#include "ui/controls/lists/tree_panel.h"

namespace ZarnUI {

struct CTreeExNode : TreeNodeBase<CTreeExNode> {};

// The roles that the skin gives to the named parts of one item template.
struct CItemTemplate {
  std::wstring name;
  std::vector<std::wstring> clickExpand;
  std::vector<std::wstring> doubleClickExpand;
  std::vector<std::wstring> activatePoints;
  std::wstring selectPosition;  // Empty for the item itself.
  std::wstring hotPosition;
};

// A tree that indents its levels and lays a style control over a part of the selected row. Its nodes, and the mouse on
// them, are left to a derived class: of the events, it only fires ItemLeave itself.
class CZarnTreeCtrlEx
    : public CTreePanel<CTreeExNode, CTemplatePanel>,
      public ItemEvents<Helper::Event<void(CTreeExNode* node, CZarnUIBase* sender, UINT keys, POINT point)>> {
 public:
  CZarnTreeCtrlEx() : CTreePanel{ControlKind::Tree} {}

  void LoadFromXml(const CXMLAttribute* element) override;
  void OnMouseMove(UINT keys, POINT point) override;
  void OnMouseLeave(UINT keys, POINT point) override;
  void Layout(UINT sizeType, int width, int height) override;
  // Has no nodes.
  std::unique_ptr<CZarnUIBase> Clone() const override;
  void OnScroll(UINT code, UINT position, CZarnScrollbar* bar) override;

  const CItemTemplate* FindTemplate(const std::wstring& name) const;
  using CZarnUIBase::FindChildByName;
  // The control itself or one of its descendants, depth first.
  static CZarnUIBase* FindChildByName(CZarnUIBase* control, std::wstring_view name);
  void RelayoutItems();

  Helper::Event<void(CTreeExNode* node, CTreeExNode* oldNode)> SelChanged;
  Helper::Event<void(CTreeExNode* node)> ExpandChanged;

 protected:
  void ForgetDescendant(const CZarnUIBase& leaving) override;

  CTreeExNode* hotNode_ = nullptr;
  CTreeExNode* selectedNode_ = nullptr;

 private:
  // Hides the hover style, and tells of a node that was hot.
  void LeaveHotNode(CTreeExNode* node, UINT keys, POINT point);
  void PlaceSelectionStyle();

  std::map<std::wstring, CItemTemplate> templates_;  // By the name of the template's control.
};

}  // namespace ZarnUI
