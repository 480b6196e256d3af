#include "ui/controls/win_ctrl.h"

#include "ui/draw/drawing.h"

namespace ZarnUI {
namespace {

bool IsComboBox(HWND window) noexcept {
  wchar_t name[MAX_PATH]{};
  GetClassNameW(window, name, MAX_PATH);
  return std::wstring_view{name} == L"ComboBox";
}

}  // namespace

bool CZarnWinCtrl::SetVisible(bool visible) {
  visible_ = visible;
  const HWND child = ChildWindow();
  if (!child) return false;
  ShowWindow(child, visible ? SW_SHOW : SW_HIDE);
  Invalidate();
  return true;
}

int CZarnWinCtrl::Invalidate() {
  if (const HWND child = ChildWindow()) InvalidateRect(child, nullptr, TRUE);
  return 1;
}

void CZarnWinCtrl::Layout(UINT sizeType, int width, int height) {
  CZarnUIBase::Layout(sizeType, width, height);
  const HWND child = ChildWindow();
  if (!child) return;
  // A combo box takes its height from its font.
  if (IsComboBox(child)) rect_.bottom = rect_.top + RectHeight(WindowRectOf(child));
  MoveWindowTo(child, rect_);
}

}  // namespace ZarnUI
