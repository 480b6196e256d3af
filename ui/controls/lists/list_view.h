#pragma once

#include <memory>

#include "ui/controls/lists/template_panel.h"

namespace ZarnUI {

class CZarnHeadCtrl;

// Its controls are children of the view. A row goes with the last of its cells, by whatever road that leaves, so a
// pointer to a row lives only as long as the row's last cell; an index names another row once an earlier one has gone.
struct CListViewRow {
  RECT GetRect() const noexcept { return rect; }

  int height = 0;
  std::wstring text;  // The caller's.
  std::vector<CZarnUIBase*> cells;
  RECT rect{};
  bool selected = false;
  CZarnUIBase* selectionControl = nullptr;  // A clone of the selection style.
};

// How much of a row the styles cover: FullView reaches across the view, the others as far as the columns.
enum class RowMode { FullRow = 0, FullView = 1, Grid = 2 };

// A report: rows of cells under an optional header, selected with the mouse, Ctrl, Shift and the arrow keys. The anchor
// is the row that was last clicked, selected or reached with a key.
class CZarnListView : public CTemplatePanel {
 public:
  static constexpr int kNoRow = -1;
  using RowEvent = Helper::Event<void(int row, CZarnUIBase* sender, UINT keys, POINT point)>;

  CZarnListView() : CTemplatePanel{ControlKind::ListView} {}

  void LoadFromXml(const CXMLAttribute* element) override;
  void OnMouseMove(UINT keys, POINT point) override;
  void OnMouseLeave(UINT keys, POINT point) override;
  void OnLButtonUp(UINT keys, POINT point) override;
  void OnRButtonUp(UINT keys, POINT point) override;
  void OnKeyDown(WPARAM key, LPARAM keyData) override;
  void Layout(UINT sizeType, int width, int height) override;
  // Has no rows.
  std::unique_ptr<CZarnUIBase> Clone() const override;
  void OnScroll(UINT code, UINT position, CZarnScrollbar* bar) override;

  // The cells are clones of the item template's children. The row is as high as the template, or else as "rowheight".
  // Null if no item template has the name. The row lives as long as one of its cells: see CListViewRow.
  CListViewRow* AppendRow(std::wstring_view templateName);
  // Null if there is no such row.
  CListViewRow* GetRow(int index) noexcept;
  int GetRowCount() const noexcept { return static_cast<int>(rows_.size()); }
  int RowAtPoint(POINT point) const noexcept;
  void InvalidateRow(int index) noexcept;
  int GetSelectedCount() const noexcept;
  int GetTotalHeight() const noexcept;
  // Fires nothing, and leaves the anchor.
  void ClearSelection();
  // Fires SelChanged and moves the anchor, even to an index that names no row.
  void SelectRow(int index, bool select);
  void SelectOnly(int index);
  // Returns the last row's bottom.
  int LayoutRows();

  RowEvent RowMouseMove;
  RowEvent RowLButtonDown;
  RowEvent RowLButtonUp;  // The two releases also come with kNoRow.
  RowEvent RowRButtonDown;
  RowEvent RowRButtonUp;
  RowEvent RowLButtonDblClk;
  Helper::Event<void(int row, int oldRow)> SelChanged;

 protected:
  // A row goes with the last of its cells.
  void ForgetDescendant(const CZarnUIBase& leaving) override;

 private:
  CZarnHeadCtrl* VisibleHeader() const;
  int Overflow() const;
  void PlaceHeader();
  int CellWidth(const CZarnUIBase& cell, int column) const;
  RECT StyleRect(const CListViewRow& row) const noexcept;
  bool IsInSight(const CListViewRow& row) const;
  void Relayout();
  void OnHeaderResized(int column, CZarnHeadCtrl* header);

  void BindItem(CZarnUIBase& control);
  void MarkRow(CListViewRow& row);
  void UnmarkRow(CListViewRow& row);
  bool AddsToSelection() const noexcept;
  void SelectRange(int anchor, int index);
  void SelectNothing();
  void ReportAnchor(int oldAnchor);
  void EndHover();
  void FireOnRow(const RowEvent& event, CZarnUIBase* sender, UINT keys, POINT point) const;
  void OnCellLButtonDown(CZarnUIBase* sender, UINT keys, POINT point);
  void OnCellLButtonUp(CZarnUIBase* sender, UINT keys, POINT point);
  void OnCellRButtonDown(CZarnUIBase* sender, UINT keys, POINT point);
  void OnCellRButtonUp(CZarnUIBase* sender, UINT keys, POINT point);
  void OnCellLButtonDblClk(CZarnUIBase* sender, UINT keys, POINT point);
  void OnCellMouseMove(CZarnUIBase* sender, UINT keys, POINT point);
  void OnCellMouseLeave(CZarnUIBase* sender, UINT keys, POINT point);
  void OnCellMouseWheel(CZarnUIBase* sender, UINT keys, WheelDelta delta, POINT point);

  // An index that code holds while it fires an event, whose handlers may delete rows. Until it goes out of scope it
  // stays with its row, and becomes kNoRow when that row goes; a place in a run moves back to the row before instead,
  // so that the run goes on with the row after.
  class HeldIndex {
   public:
    HeldIndex(CZarnListView& view, int index, bool inRun = false);
    HeldIndex(const HeldIndex&) = delete;
    HeldIndex& operator=(const HeldIndex&) = delete;
    ~HeldIndex();

    operator int() const noexcept { return index_; }
    void operator++() noexcept { ++index_; }
    void Follow(int gone) noexcept;

   private:
    CZarnListView& view_;
    int index_;
    bool inRun_;
  };

  CZarnHeadCtrl* header_ = nullptr;
  std::vector<std::unique_ptr<CListViewRow>> rows_;  // A row stays where it is while others come and go.
  int hotIndex_ = kNoRow;
  int anchorIndex_ = kNoRow;
  int rowHeight_ = 0;
  bool layoutValid_ = false;
  RECT lastRect_{};
  bool multiple_ = false;
  RowMode rowMode_ = RowMode::FullRow;
  std::vector<HeldIndex*> heldIndexes_;
};

}  // namespace ZarnUI
