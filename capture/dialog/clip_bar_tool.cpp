#include "capture/dialog/clip_bar_tool.h"

#include "capture/clip_messages.h"
#include "interface/resource_ids.h"
#include "platform/win/module.h"
#include "ui/controls/button.h"
#include "ui/skin/skin_manager.h"

namespace {

constexpr int kTemplateId = 1030;
constexpr SIZE kSize{246, 31};

// In this message a host offers a window its own messages before it dispatches them.
constexpr UINT kForwardedMessage = 0x037F;

// The buttons of the skin's template.
enum ButtonId { kRectangle = 10001, kEllipse, kArrow, kBrush, kText, kUndo, kSave, kClipboard, kExit, kFinish };

}  // namespace

CClipBarTool::CClipBarTool(ZarnUI::CSkinManager* skin) noexcept : Dialog{IDD_CLIP_BAR}, skin_{skin} {}

std::optional<LRESULT> CClipBarTool::OnMessage(UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: OnInitDialog(); return TRUE;
    case kForwardedMessage: return 0;
    case WM_COMMAND: return HIWORD(wParam) == BN_CLICKED ? OnCommand(LOWORD(wParam)) : std::nullopt;
    case WM_MOUSEACTIVATE: SetForegroundWindow(GetParent(Window())); return MA_NOACTIVATE;
    default: return std::nullopt;
  }
}

// The window gets no control id. A popup keeps its menu in that field, so whenever the number happened to match some
// menu's handle, the system would take a click on the toolbar for one on a menu bar.
void CClipBarTool::OnInitDialog() {
  skin_->LoadSkin(win::ThisModule(), L"SKIN", IDR_SKIN);
  skin_->AttachWindow(Window(), kTemplateId);

  RECT place{};
  GetWindowRect(Window(), &place);
  MoveWindow(Window(), place.left, place.top, kSize.cx, kSize.cy, TRUE);
  // The skin lays its controls out on WM_SIZE, which a move sends only if the size changes.
  SendMessageW(Window(), WM_SIZE, 0, 0);
}

std::optional<LRESULT> CClipBarTool::OnCommand(int id) {
  switch (id) {
    case IDOK:
    case IDCANCEL: End(id); return 0;
    case kRectangle:
    case kEllipse:
    case kArrow:
    case kBrush: return OnToolButton();
    case kText: return 0;
    case kUndo: return Forward(WM_CLIP_UNDO);
    case kSave: return Forward(WM_CLIP_SAVEAS);
    case kClipboard: return Forward(WM_CLIP_CLIPBOARD);
    case kExit: return Forward(WM_CLIP_EXIT);
    case kFinish: return Forward(WM_CLIP_FINISH);
    default: return std::nullopt;
  }
}

LRESULT CClipBarTool::OnToolButton() {
  const ZarnUI::CZarnUIBase* const root = skin_->GetRootByHwnd(Window());
  if (!root) return 1;
  // The other tools are hidden, and have no drawing behind them.
  if (const auto* const brush = dynamic_cast<const ZarnUI::CZarnButton*>(root->FindChildById(kBrush)))
    tool_ = brush->GetCheck() ? ClipTool::Brush : ClipTool::None;
  return 0;
}

// A command that ends the capture destroys this window before it returns.
LRESULT CClipBarTool::Forward(UINT command) {
  SendMessageW(GetParent(Window()), command, 0, 0);
  return 0;
}
