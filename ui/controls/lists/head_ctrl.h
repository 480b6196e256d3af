#pragma once

#include "ui/controls/button.h"

namespace ZarnUI {

struct CHeadColumn {
  static constexpr int kNoLimit = -1;

  std::wstring name;
  int width = 0;  // With the split button.
  int height = 0;
  int min = kNoLimit;
  int max = kNoLimit;
  bool lock = false;
  CZarnUIBase* cell = nullptr;
  CZarnUIBase* split = nullptr;
};

// A list view's column header: for each column a cell, and a split button that drags the column's width. The header
// read from the skin only keeps these parts; they come alive as the children of its clones.
class CZarnHeadCtrl : public CZarnUIBase {
 public:
  CZarnHeadCtrl() : CZarnUIBase{ControlKind::Header} {}

  void LoadFromXml(const CXMLAttribute* element) override;
  void Layout(UINT sizeType, int width, int height) override;
  std::unique_ptr<CZarnUIBase> Clone() const override;

  // (0, 0) if there is no such column.
  SIZE GetColumnSize(int index) const noexcept;
  int GetTotalWidth() const noexcept;
  // Null and -1 if the control is no column's split button.
  CHeadColumn* FindColumnBySplit(const CZarnUIBase* control, int& index) noexcept;

  void OnSplitLButtonDown(CZarnUIBase* sender, UINT keys, POINT point);
  void OnSplitMouseMove(CZarnUIBase* sender, UINT keys, POINT point);
  void OnSplitLButtonUp(CZarnUIBase* sender, UINT keys, POINT point);

  // On every move of a drag, whether or not the width has changed.
  Helper::Event<void(int column, CZarnHeadCtrl* header)> ColumnResized;

 protected:
  // A column keeps its width when its parts have gone.
  void ForgetDescendant(const CZarnUIBase& leaving) override;

 private:
  void LoadColumn(const CXMLAttribute& item);
  void AddColumn(CHeadColumn column, const CZarnButton* split);
  template <class Control>
  Control* AddPart(const Control& model);

  CZarnUIBase models_;  // Owns the parts read from the skin, outside the tree.
  CZarnButton* splitButton_ = nullptr;
  std::vector<CHeadColumn> columns_;
  bool dragging_ = false;
  int dragStartX_ = 0;
  int dragStartWidth_ = 0;
};

}  // namespace ZarnUI
