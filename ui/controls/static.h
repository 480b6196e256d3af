#pragma once

#include "ui/ui_base.h"

namespace ZarnUI {

// A label or picture that posts WM_COMMAND for a click and a double click. With "autolength", its width follows its
// text.
class CZarnStatic : public CZarnUIBase {
 public:
  CZarnStatic() : CZarnUIBase{ControlKind::Static} {}

  void LoadFromXml(const CXMLAttribute* element) override;
  void SetText(const std::wstring& text) override;
  void OnMouseMove(UINT keys, POINT point) override;
  void OnMouseLeave(UINT keys, POINT point) override;
  void OnLButtonDown(UINT keys, POINT point) override;
  void OnLButtonUp(UINT keys, POINT point) override;
  void OnLButtonDblClk(UINT keys, POINT point) override;
  void Layout(UINT sizeType, int width, int height) override;
  std::unique_ptr<CZarnUIBase> Clone() const override;
  void SaveToXml(CXMLAttribute* element) const override;

 private:
  int MeasureText();

  bool autoLength_ = false;
  bool ellipsis_ = false;  // Only kept: each text layer has its own.
};

}  // namespace ZarnUI
