#pragma once

#include "ui/controls/thumb_control.h"

namespace ZarnUI {

// A vertical scroll bar, cloned from a template of the skin: the parts "up", "down" and "track", and within the track
// "pageup", "thumb" and "pagedown". It only reports what the user asks for; its owner sets the position.
class CZarnScrollbar : public CThumbControl {
 public:
  CZarnScrollbar() : CThumbControl{ControlKind::Scrollbar, kDownwards} {}

  // The parts must have been built already.
  void LoadFromXml(const CXMLAttribute* element) override;
  // Passes the wheel on to the parent.
  void OnMouseWheel(UINT keys, WheelDelta delta, POINT point) override;
  std::unique_ptr<CZarnUIBase> Clone() const override;

  // A position outside the range is corrected, in `info` too. The bar always redraws.
  bool SetScrollInfo(SCROLLINFO* info, BOOL redraw);
  // The position is the one under the thumb, which is only as exact as a pixel of the track.
  bool GetScrollInfo(SCROLLINFO* info) const;
  // As it was set. Steps count from here: in a long range, a line is less than a pixel of the track.
  int GetPosition() const noexcept { return pos_; }
  bool HasRange() const noexcept { return min_ != max_ || page_ != 0; }

  // The position at which the thumb's top is at `y`. It counts from 0, whatever the minimum.
  int PosFromY(int y) const;
  void LayoutParts();

  // The code is SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN or SB_THUMBTRACK; only the last has a position.
  Helper::Event<void(UINT code, UINT position, CZarnScrollbar* bar)> Scroll;

 private:
  void ForgetDescendant(const CZarnUIBase& leaving) override;
  void BindParts();
  void OnThumbMove(CZarnUIBase* sender, UINT keys, POINT point) override;
  void OnPageUpPressed(CZarnUIBase* sender, UINT keys, POINT point) override;
  void OnPageDownPressed(CZarnUIBase* sender, UINT keys, POINT point) override;
  void OnRepeat(Part held) override;
  void OnUpPressed(CZarnUIBase* sender, UINT keys, POINT point);
  void OnDownPressed(CZarnUIBase* sender, UINT keys, POINT point);
  void ForwardWheel(CZarnUIBase* sender, UINT keys, WheelDelta delta, POINT point);
  void Step(UINT code) { Scroll.Fire(code, 0, this); }
  int InRange(int position) const noexcept;
  static int Round(double value) noexcept;

  CZarnUIBase* up_ = nullptr;
  CZarnUIBase* down_ = nullptr;
  double thumbRatio_ = 0;  // Both are shares of the track's height.
  double positionRatio_ = 0;
  int min_ = 0;
  int max_ = 0;
  UINT page_ = 0;
};

}  // namespace ZarnUI
