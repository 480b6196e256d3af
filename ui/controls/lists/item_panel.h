#pragma once

#include <type_traits>
#include <utility>

#include "ui/controls/lists/row_panel.h"

namespace ZarnUI {

// What the tree and the list have in common: the caller inserts each item as one child, and the panel tracks the item
// under the mouse. `Event` is MouseEvent, which names the item, or one that names the item and then the sender.
//
// A handler of any event may delete what it hears of, the whole panel too. So the panel settles what it keeps before it
// fires, and what it goes on to use afterwards it looks up again.
template <class Event>
class CItemPanel : public CRowPanel, public ItemEvents<Event> {
 public:
  // These two come for the panel's bare background. They fire no event of the panel itself and tell the host nothing.
  void OnMouseMove(UINT keys, POINT point) override { LeaveHotItem(nullptr, keys, point); }
  // The item stays hot.
  void OnMouseLeave(UINT keys, POINT point) override {
    if (hotItem_) Fire(this->ItemLeave, hotItem_, nullptr, keys, point);
  }

  Helper::Event<void(CZarnUIBase* item, CZarnUIBase* oldItem)> SelChanged;

 protected:
  CItemPanel() : CRowPanel{ControlKind::Tree} {}

  void ForgetDescendant(const CZarnUIBase& leaving) override {
    CRowPanel::ForgetDescendant(leaving);
    Drop(hotItem_, leaving);
    Drop(selectedItem_, leaving);
  }

  // Fires the event for the item that holds the sender. Returns that item, unless a handler has taken it away.
  CZarnUIBase* FireFrom(const Event& event, CZarnUIBase* sender, UINT keys, POINT point) {
    CZarnUIBase& item = ItemOf(*sender);
    Fire(event, &item, sender, keys, point);
    return Holds(item) ? &item : nullptr;
  }

  // Makes the item the selected one and reports it. Returns the one selected before, unless a handler has taken it
  // away.
  CZarnUIBase* Select(CZarnUIBase& item) {
    CZarnUIBase* const old = std::exchange(selectedItem_, &item);
    SelChanged.Fire(&item, old);
    return old && Holds(*old) ? old : nullptr;
  }

  // Whether the control is still one of the panel's items. Those of a panel that has been deleted are, until the
  // dispatch ends: see ui/lifetime.h.
  bool Holds(const CZarnUIBase& item) const noexcept { return item.GetParent() == this; }

  void OnItemLButtonDblClk(CZarnUIBase* sender, UINT keys, POINT point) {
    FireFrom(this->ItemLButtonDblClk, sender, keys, point);
  }

  void OnItemMouseMove(CZarnUIBase* sender, UINT keys, POINT point) {
    CZarnUIBase& item = ItemOf(*sender);
    if (&item == hotItem_) return;
    LeaveHotItem(sender, keys, point);
    // The handlers of the leave may have deleted the item that the pointer enters.
    if (!Holds(item)) return;
    hotItem_ = &item;
    Fire(this->ItemHover, &item, sender, keys, point);
  }

  void OnItemMouseLeave(CZarnUIBase* sender, UINT keys, POINT point) {
    // Within the panel, whatever the mouse has moved on to takes over.
    if (!PtInRect(&rect_, point)) LeaveHotItem(sender, keys, point);
  }

  CZarnUIBase* selectedItem_ = nullptr;

 private:
  static void Fire(const Event& event, CZarnUIBase* item, CZarnUIBase* sender, UINT keys, POINT point) {
    if constexpr (std::is_same_v<Event, MouseEvent>)
      event.Fire(item, keys, point);
    else
      event.Fire(item, sender, keys, point);
  }

  CZarnUIBase& ItemOf(CZarnUIBase& part) const {
    CZarnUIBase* const parent = part.GetParent();
    return parent && parent != this ? ItemOf(*parent) : part;
  }

  // The item is no longer hot when the handlers hear that the pointer has left it.
  void LeaveHotItem(CZarnUIBase* sender, UINT keys, POINT point) {
    if (CZarnUIBase* const left = std::exchange(hotItem_, nullptr)) Fire(this->ItemLeave, left, sender, keys, point);
  }

  CZarnUIBase* hotItem_ = nullptr;
};

}  // namespace ZarnUI
