#pragma once

#include "ui/controls/thumb_control.h"

namespace ZarnUI {

// A horizontal track bar, whose parts "track", "pageup", "thumb" and "pagedown" are all its own children. Unlike a
// scroll bar, it moves its position itself.
class CZarnSlider : public CThumbControl {
 public:
  CZarnSlider() : CThumbControl{ControlKind::Slider, kAcross} {}

  void LoadFromXml(const CXMLAttribute* element) override;
  void OnMouseWheel(UINT /*keys*/, WheelDelta /*delta*/, POINT /*point*/) override {}
  void Layout(UINT sizeType, int width, int height) override;
  std::unique_ptr<CZarnUIBase> Clone() const override;
  void SaveToXml(CXMLAttribute* element) const override;

  // After every page step, also one that is stopped by the end of the range, and whenever a drag finds a new position.
  Helper::Event<void(int position, CZarnSlider* slider)> PositionChanged;

 private:
  void BindParts();
  void LayoutParts();
  void OnThumbMove(CZarnUIBase* sender, UINT keys, POINT point) override;
  void OnPageUpPressed(CZarnUIBase* sender, UINT keys, POINT point) override;
  void OnPageDownPressed(CZarnUIBase* sender, UINT keys, POINT point) override;
  void OnRepeat(Part held) override { StepPage(held); }
  void StepPage(Part part);
  double Span() const noexcept { return static_cast<double>(max_) - min_; }

  int min_ = 0;
  int max_ = 100;
  int page_ = 10;
};

}  // namespace ZarnUI
