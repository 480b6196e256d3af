#pragma once

#include <type_traits>

#include "ui/controls/lists/row_panel.h"

namespace ZarnUI {

// What the tree and the list have in common: the caller inserts each item as one child, and the panel tracks the item
// under the mouse. `Event` is MouseEvent, which names the item, or one that names the item and then the sender.
template <class Event>
class CItemPanel : public CRowPanel, public ItemEvents<Event> {
 public:
  // These two come for the panel's bare background. They fire no event of the panel itself and tell the host nothing.
  void OnMouseMove(UINT keys, POINT point) override {
    LeaveHotItem(nullptr, keys, point);
    hotItem_ = nullptr;
  }
  void OnMouseLeave(UINT keys, POINT point) override { LeaveHotItem(nullptr, keys, point); }

  Helper::Event<void(CZarnUIBase* item, CZarnUIBase* oldItem)> SelChanged;

 protected:
  CItemPanel() : CRowPanel{ControlKind::Tree} {}

  void ForgetDescendant(const CZarnUIBase& leaving) override {
    CRowPanel::ForgetDescendant(leaving);
    Drop(hotItem_, leaving);
    Drop(selectedItem_, leaving);
  }

  // Fires the event for the item that holds the sender, and returns that item.
  CZarnUIBase& FireFrom(const Event& event, CZarnUIBase* sender, UINT keys, POINT point) {
    CZarnUIBase& item = ItemOf(*sender);
    Fire(event, &item, sender, keys, point);
    return item;
  }

  void OnItemLButtonDblClk(CZarnUIBase* sender, UINT keys, POINT point) {
    FireFrom(this->ItemLButtonDblClk, sender, keys, point);
  }

  void OnItemMouseMove(CZarnUIBase* sender, UINT keys, POINT point) {
    CZarnUIBase* const item = &ItemOf(*sender);
    if (item == hotItem_) return;
    LeaveHotItem(sender, keys, point);
    hotItem_ = item;
    Fire(this->ItemHover, item, sender, keys, point);
  }

  void OnItemMouseLeave(CZarnUIBase* sender, UINT keys, POINT point) {
    // Within the panel, whatever the mouse has moved on to takes over.
    if (PtInRect(&rect_, point)) return;
    LeaveHotItem(sender, keys, point);
    hotItem_ = nullptr;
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

  void LeaveHotItem(CZarnUIBase* sender, UINT keys, POINT point) {
    if (hotItem_) Fire(this->ItemLeave, hotItem_, sender, keys, point);
  }

  CZarnUIBase* hotItem_ = nullptr;
};

}  // namespace ZarnUI
