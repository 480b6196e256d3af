#pragma once

#include "ui/controls/lists/row_panel.h"

namespace ZarnUI {

// What the list view and the extended tree have in common: the skin gives them item templates, and two style controls
// that mark the selected row and the row under the mouse.
class CTemplatePanel : public CRowPanel {
 public:
  // Appends a clone of each source to `clones`. Those that are not made children are kept as item templates.
  void CloneCells(const std::vector<CZarnUIBase*>& sources, std::vector<CZarnUIBase*>& clones, bool makeChildren);

 protected:
  using CRowPanel::CRowPanel;

  void ForgetDescendant(const CZarnUIBase& leaving) override;

  void LoadStyles(const CXMLAttribute& element);
  static std::vector<CXMLAttribute> ItemTemplateElements(const CXMLAttribute& element);
  CZarnUIBase& LoadItemTemplate(const CXMLAttribute& element);
  // For a new clone: finds the styles among its children, and gives it the source's item templates.
  void TakeSkinParts(const CTemplatePanel& source);
  // True if it was showing.
  bool HideHoverStyle();

  std::vector<CZarnUIBase*> itemTemplates_;
  CZarnUIBase* hoverStyle_ = nullptr;
  CZarnUIBase* selectionStyle_ = nullptr;

 private:
  std::unique_ptr<CZarnUIBase> LoadPart(const CXMLAttribute& element, ControlKind kind) const;

  CZarnUIBase models_;  // Owns the item templates, outside the tree.
};

}  // namespace ZarnUI
