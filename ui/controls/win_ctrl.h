#pragma once

#include "ui/ui_base.h"

namespace ZarnUI {

// The place of a real child window among the skinned controls: the host's child with this control's id is moved, shown
// and hidden with it. It draws nothing, and neither makes nor destroys that window.
class CZarnWinCtrl : public CZarnUIBase {
 public:
  CZarnWinCtrl() : CZarnUIBase{ControlKind::WinCtrl} {}

  bool SetVisible(bool visible) override;
  int Invalidate() override;
  void Paint(HDC, const RECT*) override {}
  BOOL OnSetCursor(HWND, UINT, UINT) override { return FALSE; }
  void Layout(UINT sizeType, int width, int height) override;
  std::unique_ptr<CZarnUIBase> Clone() const override { return CloneAs<CZarnWinCtrl>(); }

 private:
  // Looked up each time, since the host may make it late or replace it.
  HWND ChildWindow() const noexcept { return host_ ? GetDlgItem(host_, id_) : nullptr; }
};

}  // namespace ZarnUI
