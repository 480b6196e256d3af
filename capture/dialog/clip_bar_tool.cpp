#include "capture/dialog/clip_bar_tool.h"

#include "capture/clip_messages.h"
#include "resource_ids.h"

namespace {

constexpr SIZE kSize{246, 31};

// Hosts with an application framework offer each of their messages to a dialog in this one.
constexpr UINT kForwardedMessage = 0x037F;

// The buttons of the skin's template.
enum ButtonId { kRectangle = 10001, kEllipse, kArrow, kBrush, kText, kUndo, kSave, kClipboard, kExit, kFinish };

}  // namespace

CClipBarTool::CClipBarTool() noexcept : Dialog{IDD_CLIP_BAR} {}

std::optional<LRESULT> CClipBarTool::OnMessage(UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: OnInitDialog(); return TRUE;
    case kForwardedMessage: return 0;
    case WM_COMMAND: return HIWORD(wParam) == BN_CLICKED ? OnCommand(LOWORD(wParam)) : std::nullopt;
    case WM_MOUSEACTIVATE: SetForegroundWindow(GetParent(Window())); return MA_NOACTIVATE;
    default: return std::nullopt;
  }
}

void CClipBarTool::OnInitDialog() {
  SetWindowLongPtrW(Window(), GWLP_ID, IDD_CLIP_BAR);

  RECT place{};
  GetWindowRect(Window(), &place);
  MoveWindow(Window(), place.left, place.top, kSize.cx, kSize.cy, TRUE);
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

LRESULT CClipBarTool::OnToolButton() { return 1; }

// A command that ends the capture destroys this window before it returns.
LRESULT CClipBarTool::Forward(UINT command) {
  SendMessageW(GetParent(Window()), command, 0, 0);
  return 0;
}
