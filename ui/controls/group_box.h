#pragma once

#include "ui/ui_base.h"

namespace ZarnUI {

// A caption over the image of its first layer. It paints nothing else: no background, other layer or child.
class CZarnGroupBox : public CZarnUIBase {
 public:
  CZarnGroupBox() : CZarnUIBase{ControlKind::GroupBox} {}

  void LoadFromXml(const CXMLAttribute* element) override;
  void Paint(HDC target, const RECT* clip) override;
  std::unique_ptr<CZarnUIBase> Clone() const override;
  void SaveToXml(CXMLAttribute* element) const override;
  // The id of one of the skin's fonts.
  virtual void SetFont(const std::wstring& font) { font_ = font; }
  virtual std::wstring GetFont() const { return font_; }

 private:
  std::wstring font_;
};

}  // namespace ZarnUI
