#pragma once

#include <initializer_list>
#include <optional>
#include <utility>

#include "ui/ui_base.h"

namespace ZarnUI {

// What a scroll bar and a slider have in common: a thumb that is dragged along a track, and parts that repeat their
// step while they are held. The parts are controls of the skin, found by name; any of them may be missing.
class CThumbControl : public CZarnUIBase {
 public:
  static constexpr UINT kHoldTimer = 7903;
  static constexpr UINT kRepeatTimer = 7904;

  void LoadFromXml(const CXMLAttribute* element) override;
  void OnTimer(UINT id) override;
  // Carries the parts' design rectangles along, by their alignment.
  void SetDesignRect(int left, int top, int right, int bottom) override;
  void SaveToXml(CXMLAttribute* element) const override;

 protected:
  enum class Part { None, Up, PageUp, PageDown, Down };

  // The direction in which the thumb travels.
  struct Axis {
    LONG POINT::*at;
    LONG RECT::*start;
    LONG RECT::*end;
  };
  static constexpr Axis kAcross{&POINT::x, &RECT::left, &RECT::right};
  static constexpr Axis kDownwards{&POINT::y, &RECT::top, &RECT::bottom};

  CThumbControl(ControlKind kind, Axis axis) : CZarnUIBase{kind}, axis_{axis} {}

  void ForgetDescendant(const CZarnUIBase& leaving) override;
  // Drops those of the parts that leave. If any does, a press ends here: had it been on that part, no release would
  // come.
  void DropParts(std::initializer_list<CZarnUIBase**> parts, const CZarnUIBase& leaving);

  virtual void OnThumbMove(CZarnUIBase* sender, UINT keys, POINT point) = 0;
  virtual void OnPageUpPressed(CZarnUIBase* sender, UINT keys, POINT point) = 0;
  virtual void OnPageDownPressed(CZarnUIBase* sender, UINT keys, POINT point) = 0;
  virtual void OnRepeat(Part held) = 0;

  // Finds the thumb and the page parts among the children of `holder`. Without a thumb, binds nothing and is false.
  bool BindThumbAndPages(const CZarnUIBase& holder);

  void StartRepeat(Part held);
  void StopRepeat(CZarnUIBase* sender = nullptr, UINT keys = 0, POINT point = {});

  // Moves the thumb with the pointer, and returns its new rectangle. Empty if this move is not a step of a drag.
  std::optional<RECT> DragThumb(POINT point);
  // Whether the drag has yet to report this position. The one at which it began counts as reported.
  bool IsNewDragPosition(int position) noexcept { return std::exchange(lastReported_, position) != position; }

  // Without a track, the control's own rectangle.
  RECT TrackRect() const { return track_ ? track_->GetRect() : rect_; }
  // Changes only the edges that lie along the axis.
  void PlacePart(CZarnUIBase* part, int start, int end) const;
  // Towards zero, and held far enough inside the range of an int for an edge to be added.
  static int Truncate(double value) noexcept;

  CZarnUIBase* track_ = nullptr;
  CZarnUIBase* pageUp_ = nullptr;
  CZarnUIBase* thumb_ = nullptr;
  CZarnUIBase* pageDown_ = nullptr;
  int pos_ = 0;

 private:
  void OnThumbDown(CZarnUIBase* sender, UINT keys, POINT point);
  void OnThumbUp(CZarnUIBase* sender, UINT keys, POINT point);

  Axis axis_;
  bool vertical_ = false;  // Only kept, for saving: the class decides the axis.
  Part held_ = Part::None;
  std::optional<LONG> dragAt_;  // Where the pointer last was along the axis, during a drag.
  int lastReported_ = 0;
};

}  // namespace ZarnUI
