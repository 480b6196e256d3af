#include "ui/controls/button.h"

#include <algorithm>

#include "ui/skin/words.h"

namespace ZarnUI {
namespace {

constexpr Word<ButtonType> kTypes[] = {
    {L"push", ButtonType::Push}, {L"check", ButtonType::Check}, {L"radio", ButtonType::Radio}};

}  // namespace

void CZarnButton::LoadFromXml(const CXMLAttribute* element) {
  CZarnUIBase::LoadFromXml(element);
  type_ = ValueOf(kTypes, element->GetString(L"type", L"push"), type_);
  SetCheck(element->GetBool(L"check"));
  SetGroup(element->GetUInt(L"group"));
}

void CZarnButton::SaveToXml(CXMLAttribute* element) const {
  CZarnUIBase::SaveToXml(element);
  element->SetString(L"type", WordFor(kTypes, type_));
  element->SetUInt(L"group", group_);
  element->SetBool(L"check", checked_);
}

std::unique_ptr<CZarnUIBase> CZarnButton::Clone() const {
  auto clone = CloneAs<CZarnButton>();
  clone->type_ = type_;
  clone->checked_ = checked_;
  clone->group_ = group_;
  return clone;
}

void CZarnButton::SetCheck(bool checked) {
  checked_ = checked;
  ShowState(checked ? kStateChecked : kStateUnchecked);
}

void CZarnButton::OnMouseMove(UINT keys, POINT point) {
  CZarnUIBase::OnMouseMove(keys, point);
  if (HasState(kStateDisabled)) return;
  if (!HasState(kStateHot | kStateDown))
    ShowState(kStateHot);
  else if (std::ranges::any_of(layers_, [](const auto& layer) { return layer->state == kStateMoving; }))
    Invalidate();
}

void CZarnButton::OnMouseLeave(UINT keys, POINT point) {
  CZarnUIBase::OnMouseLeave(keys, point);
  if (!HasState(kStateDisabled)) ShowState(kStateNormal);
}

void CZarnButton::OnLButtonDown(UINT keys, POINT point) {
  if (HasState(kStateDisabled)) return;
  ShowState(kStateDown);
  CZarnUIBase::OnLButtonDown(keys, point);
}

void CZarnButton::OnLButtonUp(UINT keys, POINT point) {
  if (HasState(kStateDisabled)) return;
  if (HasState(kStateDown)) Click();
  ModifyState(kStateNormal, kStateDown);
  CZarnUIBase::OnLButtonUp(keys, point);
}

void CZarnButton::Click() {
  if (type_ == ButtonType::Check) SetCheck(!HasState(kStateChecked));
  if (type_ == ButtonType::Radio && group_ != 0) {
    UncheckGroup();
    SetCheck(true);
  }
  PostCommand(BN_CLICKED);
}

void CZarnButton::UncheckGroup() {
  if (!GetParent()) return;
  for (CZarnUIBase* sibling : GetParent()->Children()) {
    auto* const button = dynamic_cast<CZarnButton*>(sibling);
    if (button && button != this && button->group_ == group_) button->SetCheck(false);
  }
}

}  // namespace ZarnUI
