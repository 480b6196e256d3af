#include "ui/controls/lists/tree_ctrl_ex.h"

#include <utility>

#include "framework/util/text.h"

namespace ZarnUI {
namespace {

constexpr int kDefaultIndent = 10;

std::vector<std::wstring> ReadNames(const CXMLAttribute& element, const wchar_t* key) {
  std::vector<std::wstring> names;
  SplitString(element.GetString(key), L",", names);
  return names;
}

}  // namespace

void CZarnTreeCtrlEx::LoadFromXml(const CXMLAttribute* element) {
  CZarnPanel::LoadFromXml(element);
  spacing_.vspace = element->GetInt(L"vspace", RowSpacing::kSkinDefault);
  indent_ = element->GetInt(L"indent", kDefaultIndent);
  LoadStyles(*element);
  for (const CXMLAttribute& item : ItemTemplateElements(*element)) {
    CZarnUIBase& control = LoadItemTemplate(item);
    control.SetDesignRect(0, 0, item.GetInt(L"width"), item.GetInt(L"height"));
    templates_[control.GetName()] = {.name = {},
                                     .clickExpand = ReadNames(item, L"clickexpand"),
                                     .doubleClickExpand = ReadNames(item, L"doubleclickexpand"),
                                     .activatePoints = ReadNames(item, L"activatepoints"),
                                     .selectPosition = item.GetString(L"selectpos"),
                                     .hotPosition = item.GetString(L"hotpos")};
  }
}

std::unique_ptr<CZarnUIBase> CZarnTreeCtrlEx::Clone() const {
  auto clone = CloneAs<CZarnTreeCtrlEx>();
  AttachScrollbarsTo(*clone);
  clone->templates_ = templates_;
  clone->spacing_ = spacing_;
  clone->indent_ = indent_;
  clone->TakeSkinParts(*this);
  return clone;
}

const CItemTemplate* CZarnTreeCtrlEx::FindTemplate(const std::wstring& name) const {
  const auto found = templates_.find(name);
  return found == templates_.end() ? nullptr : &found->second;
}

CZarnUIBase* CZarnTreeCtrlEx::FindChildByName(CZarnUIBase* control, std::wstring_view name) {
  if (!control || control->GetName() == name) return control;
  for (CZarnUIBase* child : control->Children())
    if (CZarnUIBase* const found = FindChildByName(child, name)) return found;
  return nullptr;
}

void CZarnTreeCtrlEx::ForgetDescendant(const CZarnUIBase& leaving) {
  for (CTreeExNode** node : {&hotNode_, &selectedNode_})
    if (*node && (*node)->item->IsWithin(leaving)) *node = nullptr;
  CTreePanel::ForgetDescendant(leaving);
}

void CZarnTreeCtrlEx::Layout(UINT, int width, int height) {
  CZarnPanel::Layout(kPlaceBarOnly, width, height);
  RelayoutItems();
}

void CZarnTreeCtrlEx::RelayoutItems() {
  CTreePanel::RelayoutItems();
  if (selectionStyle_ && selectedNode_) PlaceSelectionStyle();
}

void CZarnTreeCtrlEx::PlaceSelectionStyle() {
  CZarnUIBase& item = *selectedNode_->item;
  std::wstring partName;
  if (const CItemTemplate* const roles = FindTemplate(item.GetName()))
    partName = roles->selectPosition.empty() ? item.GetName() : roles->selectPosition;
  const CZarnUIBase* const part = FindChildByName(&item, partName);
  if (!part) return;
  selectionStyle_->SetRect(part->GetRect());
  selectionStyle_->SetVisible(item.IsVisible());
}

void CZarnTreeCtrlEx::OnScroll(UINT code, UINT position, CZarnScrollbar* bar) {
  ScrollRows(code, position, bar, kLineStep);
  RelayoutItems();
  Invalidate();
}

void CZarnTreeCtrlEx::LeaveHotNode(CTreeExNode* node, UINT keys, POINT point) {
  HideHoverStyle();
  if (node) ItemLeave.Fire(node, nullptr, keys, point);
}

void CZarnTreeCtrlEx::OnMouseMove(UINT keys, POINT point) {
  CZarnPanel::OnMouseMove(keys, point);
  LeaveHotNode(std::exchange(hotNode_, nullptr), keys, point);
}

// The node stays hot.
void CZarnTreeCtrlEx::OnMouseLeave(UINT keys, POINT point) {
  CZarnPanel::OnMouseLeave(keys, point);
  LeaveHotNode(hotNode_, keys, point);
}

}  // namespace ZarnUI
