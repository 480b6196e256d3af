#pragma once

#include "ui/controls/lists/item_panel.h"

namespace ZarnUI {

// An icon view: controls of the caller's making in a grid whose cells are as large as the largest of them. A left click
// selects one, which then is checked.
class CZarnListCtrl
    : public CItemPanel<Helper::Event<void(CZarnUIBase* item, CZarnUIBase* sender, UINT keys, POINT point)>> {
 public:
  void LoadFromXml(const CXMLAttribute* element) override;
  void OnLButtonUp(UINT keys, POINT point) override;
  void Layout(UINT sizeType, int width, int height) override;
  std::unique_ptr<CZarnUIBase> Clone() const override;
  void SaveToXml(CXMLAttribute* element) const override;
  void OnScroll(UINT code, UINT position, CZarnScrollbar* bar) override;
  // The list takes the item, as AddChild does.
  virtual bool InsertItem(const wchar_t* name, CZarnUIBase* item);

  // Does nothing without a comparer.
  void SortItems();

 protected:
  void ForgetDescendant(const CZarnUIBase& leaving) override;

  bool (*comparer_)(CZarnUIBase* first, CZarnUIBase* second) = nullptr;

 private:
  void BindItem(CZarnUIBase& control);
  void RelayoutItems();
  // Where the cell lies in a grid of that width, from the list's corner and without scrolling.
  RECT CellRect(int index, int width) const noexcept;
  void OnItemLButtonDown(CZarnUIBase* sender, UINT keys, POINT point);
  void OnItemLButtonUp(CZarnUIBase* sender, UINT keys, POINT point);
  void OnItemRButtonDown(CZarnUIBase* sender, UINT keys, POINT point);
  void OnItemRButtonUp(CZarnUIBase* sender, UINT keys, POINT point);

  int headCtrlId_ = 0;
  CZarnUIBase* headCtrl_ = nullptr;
  std::wstring view_;  // Only kept: every view is laid out as the grid.
  SIZE cell_{};
  RowSpacing spacing_;
  int hspace_ = 0;
};

}  // namespace ZarnUI
