#include "ui/menu/menu_skin.h"

#include "ui/controls/frame.h"
#include "ui/draw/drawing.h"
#include "ui/draw/layer_xml.h"
#include "ui/skin/words.h"

namespace ZarnUI {
namespace {

constexpr Word<MenuSide> kSides[] = {{L"left", MenuSide::Left}, {L"top", MenuSide::Top}, {L"bottom", MenuSide::Bottom}};
constexpr int kDefaultSeparatorHeight = 5;

}  // namespace

void CBaseSkin::Load(const CXMLAttribute* element) { LoadLayers(*element, layers_, LayerFormat::Menu); }

DrawAttribute* CBaseSkin::GetLayerAt(int index) const noexcept {
  return index >= 0 && index < GetLayerCount() ? layers_[index].get() : nullptr;
}

void CMenuFrame::Load(const CXMLAttribute* element) {
  CBaseSkin::Load(element);
  margins = CZarnFrame::ReadMargins(*element);
}

void CMenuItem::CCaption::Load(const CXMLAttribute* element) {
  CBaseSkin::Load(element);
  height = element->GetInt(L"height");
}

void CMenuItem::Load(const CXMLAttribute* element) {
  CBaseSkin::Load(element);
  height = element->GetInt(L"height");
  maxwidth = element->GetInt(L"maxwidth");
  iconwidth = element->GetInt(L"iconwidth");
  iconheight = element->GetInt(L"iconheight");
  for (const CXMLAttribute& child : element->Children()) {
    const std::wstring tag = child.GetTagName();
    if (tag == L"caption") caption.Load(&child);
    if (tag == L"description") description.Load(&child);
  }
}

void CMenuSidebar::Load(const CXMLAttribute* element) {
  CBaseSkin::Load(element);
  align = ValueOf(kSides, element->GetString(L"align", L"left"), MenuSide::None);
  width = element->GetInt(L"width");
  height = element->GetInt(L"height");
}

void CZarnMenuSkin::Load(const CXMLAttribute* element) {
  CBaseSkin::Load(element);
  id = element->GetInt(L"id");
  name = element->GetString(L"name");
  alpha = element->GetInt(L"alpha");
  showdescription = element->GetBool(L"showdescription");
  shaped = element->GetBool(L"shaped");
  for (const CXMLAttribute& child : element->Children()) {
    const std::wstring tag = child.GetTagName();
    if (tag == L"frame") frame.Load(&child);
    if (tag == L"sidebar") sidebars.emplace_back(std::make_unique<CMenuSidebar>())->Load(&child);
    if (tag == L"menuitem") item.Load(&child);
  }
}

const CMenuSidebar* CZarnMenuSkin::FindSidebar(MenuSide align) const noexcept {
  if (align == MenuSide::None) return nullptr;
  for (const auto& sidebar : sidebars)
    if (sidebar->align == align) return sidebar.get();
  return nullptr;
}

int CZarnMenuSkin::GetSeparatorHeight() const noexcept {
  const ImageAttribute* const separator = FindImageLayer(L"separator");
  return separator ? RectHeight(separator->rectpos) : kDefaultSeparatorHeight;
}

}  // namespace ZarnUI
