#pragma once

#include "ui/controls/button.h"
#include "ui/controls/panel.h"

namespace ZarnUI {

// A strip of items that slides sideways, item by item, when they do not all fit. The items are whatever controls are
// added to its child named "container"; the skin supplies a "leftbutton" and a "rightbutton", which show when needed.
class CZarnToolbar : public CZarnPanel {
 public:
  void LoadFromXml(const CXMLAttribute* element) override;
  // Places the buttons, the container and the items, and no other child.
  void Layout(UINT sizeType, int width, int height) override;
  void OnTimer(UINT id) override;
  std::unique_ptr<CZarnUIBase> Clone() const override;

 private:
  // One of the two ways to scroll. The left button brings items back in at the left end.
  struct Side {
    int step;  // What it adds to `first_`.
    UINT slowTimer;
    UINT fastTimer;
    CZarnButton* button = nullptr;
    bool held = false;
  };

  void ForgetDescendant(const CZarnUIBase& leaving) override;
  void BindParts();
  void OnLeftPressed(CZarnUIBase* /*sender*/, UINT /*keys*/, POINT /*point*/) { Press(left_); }
  void OnRightPressed(CZarnUIBase* /*sender*/, UINT /*keys*/, POINT /*point*/) { Press(right_); }
  void OnLeftReleased(CZarnUIBase* /*sender*/, UINT /*keys*/, POINT /*point*/) { Release(left_); }
  void OnRightReleased(CZarnUIBase* /*sender*/, UINT /*keys*/, POINT /*point*/) { Release(right_); }
  void Press(Side& side);
  void Release(Side& side);
  void RestartTimer(UINT id, UINT milliseconds);

  // Aims the animation, which `timer` drives, at the next item. False if there is none on that side.
  bool SlideToNextItem(const Side& side, UINT timer);
  void Animate(const Side& side, UINT timer);
  // Shows or hides the button, and returns the width that it takes.
  int PlaceButton(const Side& side, bool needed);
  void ScrollTo(int offset);
  std::vector<CZarnUIBase*> Items() const;
  // Of the items `from` to `to`, both included. A negative `to` is the end.
  int SumWidths(int from, int to) const;
  // Where the items stop when `first_` is the first to show.
  int RestingOffset() const;

  CZarnPanel* container_ = nullptr;
  Side left_{.step = -1, .slowTimer = 1, .fastTimer = 3};
  Side right_{.step = 1, .slowTimer = 2, .fastTimer = 4};
  int first_ = 0;   // How many items have been scrolled out at the left.
  int offset_ = 0;  // How far the items are shifted now: 0 or less.
  int targetOffset_ = 0;
};

}  // namespace ZarnUI
