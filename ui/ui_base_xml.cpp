// Loading, saving and cloning what all controls have in common.
#include "ui/draw/drawing.h"
#include "ui/draw/layer_xml.h"
#include "ui/skin/words.h"
#include "ui/ui_base.h"

namespace ZarnUI {
namespace {

constexpr Word<unsigned> kAlignWords[] = {{L"LEFT", kAlignLeft},       {L"TOP", kAlignTop},
                                          {L"RIGHT", kAlignRight},     {L"BOTTOM", kAlignBottom},
                                          {L"HCENTER", kAlignHCenter}, {L"VCENTER", kAlignVCenter}};

}  // namespace

unsigned CZarnUIBase::ParseAlign(std::wstring_view words) {
  const unsigned align = ParseFlags(kAlignWords, words);
  return align ? align : kAlignDefault;
}

void CZarnUIBase::LoadFromXml(const CXMLAttribute* element) {
  element_ = *element;
  SetID(element->GetUInt(L"id"));
  SetName(element->GetString(L"name"));
  text_ = element->GetString(L"text");
  SetTooltip(element->GetString(L"tooltip"));
  visible_ = element->GetBool(L"visible", true);
  SetEnabled(element->GetBool(L"enable", true));
  align_ = ParseAlign(element->GetString(L"align", L"LEFT|TOP"));
  cursor_ = element->GetString(L"cursor");
  SetAlpha(element->GetUInt(L"alpha"));
  SetBkColor(element->GetString(L"bkcolor"));
  SetTransparentBk(element->GetBool(L"transparentbk"));
  designRect_ = RectAt({element->GetInt(L"left"), element->GetInt(L"top")}, element->GetInt(L"width"),
                       element->GetInt(L"height"));
  LoadLayers(*element, layers_, LayerFormat::Control);
}

void CZarnUIBase::SaveToXml(CXMLAttribute* element) const {
  element->SetUInt(L"id", id_);
  element->SetString(L"name", name_);
  element->SetString(L"text", text_);
  element->SetString(L"tooltip", tooltip_);
  element->SetBool(L"visible", visible_);
  element->SetBool(L"enable", enabled_);
  element->SetLong(L"left", designRect_.left);
  element->SetLong(L"top", designRect_.top);
  element->SetLong(L"width", RectWidth(designRect_));
  element->SetLong(L"height", RectHeight(designRect_));
  element->SetUInt(L"alpha", alpha_);
  element->SetString(L"align", FormatFlags(kAlignWords, align_));
  element->SetString(L"bkcolor", bkColor_);
  element->SetString(L"cursor", cursor_);
  element->SetBool(L"transparentbk", transparentBk_);
  SaveLayers(*element, layers_, LayerFormat::Control);
}

std::unique_ptr<CZarnUIBase> CZarnUIBase::Clone() const { return CloneAs<CZarnUIBase>(); }

void CZarnUIBase::CopyTo(CZarnUIBase* target) const {
  target->element_ = element_;
  target->skin_ = skin_;
  target->host_ = host_;
  target->id_ = id_;
  target->name_ = name_;
  target->text_ = text_;
  target->tooltip_ = tooltip_;
  target->visible_ = visible_;
  target->enabled_ = enabled_;
  target->rect_ = rect_;
  target->designRect_ = designRect_;
  target->align_ = align_;
  target->state_ = state_;
  target->alpha_ = alpha_;
  target->bkColor_ = bkColor_;
  target->cursor_ = cursor_;
  target->transparentBk_ = transparentBk_;
  target->kind_ = kind_;
  for (const auto& child : children_) target->Adopt(child->Clone());
  for (const auto& layer : layers_) target->layers_.push_back(CloneLayer(*layer));
}

}  // namespace ZarnUI
