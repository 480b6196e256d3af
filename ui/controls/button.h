#pragma once

#include "ui/ui_base.h"

namespace ZarnUI {

enum class ButtonType { Push = 0, Check = 1, Radio = 2 };

// A push button, check box or radio button. It only moves its state bits; its layers give the look. A click posts
// WM_COMMAND to the host, after the check has changed.
class CZarnButton : public CZarnUIBase {
 public:
  CZarnButton() : CZarnUIBase{ControlKind::Button} {}

  void LoadFromXml(const CXMLAttribute* element) override;
  void OnMouseMove(UINT keys, POINT point) override;
  void OnMouseLeave(UINT keys, POINT point) override;
  void OnLButtonDown(UINT keys, POINT point) override;
  void OnLButtonUp(UINT keys, POINT point) override;
  std::unique_ptr<CZarnUIBase> Clone() const override;
  void SaveToXml(CXMLAttribute* element) const override;

  bool GetCheck() const noexcept { return checked_; }
  void SetCheck(bool checked);
  ButtonType GetButtonType() const noexcept { return type_; }
  // A radio button unchecks the sibling buttons of its group. Group 0 is none.
  int GetGroup() const noexcept { return group_; }
  void SetGroup(int group) noexcept { group_ = group; }

 private:
  void Click();
  void UncheckGroup();

  ButtonType type_ = ButtonType::Push;
  bool checked_ = false;
  int group_ = 0;
};

}  // namespace ZarnUI
