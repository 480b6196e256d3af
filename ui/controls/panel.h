#pragma once

#include <memory>

#include "ui/controls/scroll_bar.h"
#include "ui/ui_base.h"

namespace ZarnUI {

// A container, and the base of every control that scrolls. Its clones get a vertical scroll bar from a template of the
// skin, and every step of that bar or of the wheel comes to OnScroll.
class CZarnPanel : public CZarnUIBase {
 public:
  CZarnPanel() : CZarnPanel{ControlKind::Panel} {}

  void LoadFromXml(const CXMLAttribute* element) override;
  void OnMouseWheel(UINT keys, WheelDelta delta, POINT point) override;
  // Aligns the children only if `sizeType` is 0, and always places the bar.
  void Layout(UINT sizeType, int width, int height) override;
  std::unique_ptr<CZarnUIBase> Clone() const override;
  void SaveToXml(CXMLAttribute* element) const override;
  virtual void OnScroll(UINT /*code*/, UINT /*position*/, CZarnScrollbar* /*bar*/) {}

  // The vertical bar becomes the last child. A horizontal one is only kept.
  void SetScrollbar(std::unique_ptr<CZarnScrollbar> bar, bool vertical);
  CZarnScrollbar* GetVerticalBar() const noexcept { return verticalBar_; }

 protected:
  // For Layout, from a control that places its children itself.
  static constexpr UINT kPlaceBarOnly = 1;

  explicit CZarnPanel(ControlKind kind) : CZarnUIBase{kind} {}

  void ForgetDescendant(const CZarnUIBase& leaving) override;

  // Gives the clone the bars that this panel's ids name. The ids stay behind.
  void AttachScrollbarsTo(CZarnPanel& clone) const;

  // Moves the bar as an SB_ code asks, within its range. Returns the new position.
  static int ApplyScrollCode(CZarnScrollbar& bar, UINT code, UINT position, int lineStep);
  // Shows the bar with the range 0 to `overflow` and the panel's height as its page. Returns the position, which has
  // been brought into that range; 0 without a bar.
  int ShowScrollbar(int overflow);
  // Also takes it back to position 0.
  void HideScrollbar();
  // 0 unless there is a bar and it shows.
  int VisibleBarWidth() const;

  // For the wheel events of the content, which has the focus after a click.
  void OnItemMouseWheel(CZarnUIBase* sender, UINT keys, WheelDelta delta, POINT point);

 private:
  int hscrollbarid_ = 0;
  int vscrollbarid_ = 0;
  std::unique_ptr<CZarnScrollbar> horizontalBar_;
  CZarnScrollbar* verticalBar_ = nullptr;  // One of the children.
};

}  // namespace ZarnUI
