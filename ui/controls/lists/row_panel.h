#pragma once

#include <utility>

#include "ui/controls/panel.h"

namespace ZarnUI {

// The inner margins of a panel's rows, and the gap between two of them.
struct RowSpacing {
  static constexpr int kSkinDefault = 10;

  void Load(const CXMLAttribute& element);
  void Save(CXMLAttribute& element) const;

  RECT border{};
  int vspace = 0;
};

// The members through which an owner hears the mouse on its rows.
template <class Owner>
struct RowHandlers {
  using Mouse = void (Owner::*)(CZarnUIBase* sender, UINT keys, POINT point);

  // To the control's events, and to those of all its descendants.
  void Bind(Owner* owner, CZarnUIBase& control) const {
    control.LButtonDown.Add(std::pair{owner, lButtonDown});
    control.LButtonUp.Add(std::pair{owner, lButtonUp});
    control.RButtonDown.Add(std::pair{owner, rButtonDown});
    control.RButtonUp.Add(std::pair{owner, rButtonUp});
    control.LButtonDblClk.Add(std::pair{owner, lButtonDblClk});
    control.MouseMove.Add(std::pair{owner, mouseMove});
    control.MouseLeave.Add(std::pair{owner, mouseLeave});
    control.MouseWheel.Add(std::pair{owner, mouseWheel});
    for (CZarnUIBase* child : control.Children()) Bind(owner, *child);
  }

  Mouse lButtonDown;
  Mouse lButtonUp;
  Mouse rButtonDown;
  Mouse rButtonUp;
  Mouse lButtonDblClk;
  Mouse mouseMove;
  Mouse mouseLeave;
  void (Owner::*mouseWheel)(CZarnUIBase* sender, UINT keys, WheelDelta delta, POINT point);
};

// What the mouse does to the items of a tree or a list.
template <class Event>
struct ItemEvents {
  Event ItemHover;
  Event ItemLeave;
  Event ItemLButtonDown;
  Event ItemLButtonUp;
  Event ItemRButtonDown;
  Event ItemRButtonUp;
  Event ItemLButtonDblClk;
};

// The base of the trees and lists: a panel whose children are rows that scroll under its vertical bar. A row that
// leaves is forgotten at once, and the next layout closes the gap.
class CRowPanel : public CZarnPanel {
 protected:
  explicit CRowPanel(ControlKind kind) : CZarnPanel{kind} {}

  // Gives the bar the range by which the rows overflow the panel, or hides it if they do not. The offset stays within
  // that range, so this comes before the rows are placed.
  void FitScrollbar(int overflow);
  // Moves the bar and the offset by a scroll code; the rows are the caller's to place.
  void ScrollRows(UINT code, UINT position, CZarnScrollbar* bar, int lineStep);
  // The width that a visible bar leaves.
  int RowAreaWidth() const;

  int scrollOffset_ = 0;
};

}  // namespace ZarnUI
