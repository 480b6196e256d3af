#include "ui/controls/lists/template_panel.h"

#include "ui/skin/skin_manager.h"

namespace ZarnUI {

std::unique_ptr<CZarnUIBase> CTemplatePanel::LoadPart(const CXMLAttribute& element, ControlKind kind) const {
  auto part = std::make_unique<CZarnUIBase>();
  part->SetType(kind);
  part->LoadFromXml(&element);
  part->SetHostWnd(host_);
  part->SetSkin(skin_);
  if (skin_) skin_->BuildControls(element, host_, part.get());
  return part;
}

void CTemplatePanel::LoadStyles(const CXMLAttribute& element) {
  for (const CXMLAttribute& child : element.Children()) {
    const std::wstring tag = child.GetTagName();
    if (tag == L"SelectedItemStyle") selectionStyle_ = Adopt(LoadPart(child, ControlKind::SelectedItemStyle));
    if (tag == L"ForedItemStyle") hoverStyle_ = Adopt(LoadPart(child, ControlKind::ForedItemStyle));
  }
}

std::vector<CXMLAttribute> CTemplatePanel::ItemTemplateElements(const CXMLAttribute& element) {
  std::vector<CXMLAttribute> found;
  for (const CXMLAttribute& group : element.Children()) {
    if (group.GetTagName() != L"ItemTemplates") continue;
    for (const CXMLAttribute& item : group.Children())
      if (item.GetTagName() == L"ItemTemplate") found.push_back(item);
  }
  return found;
}

CZarnUIBase& CTemplatePanel::LoadItemTemplate(const CXMLAttribute& element) {
  return *itemTemplates_.emplace_back(models_.Adopt(LoadPart(element, ControlKind::Plain)));
}

void CTemplatePanel::CloneCells(const std::vector<CZarnUIBase*>& sources, std::vector<CZarnUIBase*>& clones,
                                bool makeChildren) {
  CZarnUIBase& owner = makeChildren ? *this : models_;
  for (const CZarnUIBase* source : sources) clones.push_back(owner.Adopt(source->Clone()));
}

void CTemplatePanel::TakeSkinParts(const CTemplatePanel& source) {
  CloneCells(source.itemTemplates_, itemTemplates_, false);
  for (CZarnUIBase* child : Children()) {
    if (child->GetType() == ControlKind::SelectedItemStyle) selectionStyle_ = child;
    if (child->GetType() == ControlKind::ForedItemStyle) hoverStyle_ = child;
  }
}

void CTemplatePanel::ForgetDescendant(const CZarnUIBase& leaving) {
  CRowPanel::ForgetDescendant(leaving);
  Drop(hoverStyle_, leaving);
  Drop(selectionStyle_, leaving);
}

bool CTemplatePanel::HideHoverStyle() {
  if (!hoverStyle_ || !hoverStyle_->IsVisible()) return false;
  hoverStyle_->SetVisible(false);
  return true;
}

}  // namespace ZarnUI
