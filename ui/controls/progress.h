#pragma once

#include "ui/ui_base.h"

namespace ZarnUI {

// A progress bar. It sizes its layer named "progress" within the margins of its image layer named "frame".
class CZarnProgress : public CZarnUIBase {
 public:
  CZarnProgress() : CZarnUIBase{ControlKind::Progress} {}

  void LoadFromXml(const CXMLAttribute* element) override;
  std::unique_ptr<CZarnUIBase> Clone() const override;
  void SaveToXml(CXMLAttribute* element) const override;

  // The value is not clamped. Without a text, the bar shows the percentage.
  void SetPercent(int percent, const wchar_t* text = nullptr);

  void DrawImageLayer(HDC dc, ImageAttribute* layer) override;
  void DrawRoundrectLayer(HDC dc, RoundrectAttribute* layer) override;

 private:
  void SizeFill(DrawAttribute& fill) const noexcept;
  // Its size of 0 would otherwise stand for the whole control.
  bool IsEmptyFill(const DrawAttribute* layer) const noexcept;

  int percent_ = 0;
};

}  // namespace ZarnUI
