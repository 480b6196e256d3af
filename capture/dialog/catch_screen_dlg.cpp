#include "capture/dialog/catch_screen_dlg.h"

#include <utility>

#include "capture/clip_messages.h"
#include "interface/resource_ids.h"
#include "platform/win/module.h"

namespace {

// Just off the screen, where nothing can hit it.
constexpr RECT kNoSelection{-1, -1, -1, -1};

// The tracker's rectangle for a drag from one pixel to another, both included, whichever way it runs. The frame adds a
// pixel on each side, so the rectangle holds the dragged pixels but for the outermost ones. It keeps the drag's
// direction, as a handle that is dragged past the opposite edge does.
RECT RubberBand(POINT from, POINT to) noexcept {
  const auto side = [](LONG start, LONG end) {
    return start <= end ? std::pair{start + 1, end} : std::pair{start, end + 1};
  };
  const auto [left, right] = side(from.x, to.x);
  const auto [top, bottom] = side(from.y, to.y);
  return {left, top, right, bottom};
}

RECT VirtualScreen(SIZE size) {
  const LONG left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const LONG top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + size.cx, top + size.cy};
}

}  // namespace

CCatchScreenDlg::CCatchScreenDlg()
    : Dialog{IDD_CATCH_SCREEN},
      screenSize_{GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)},
      screen_{VirtualScreen(screenSize_)},
      outsideCursor_{LoadCursorW(win::ThisModule(), MAKEINTRESOURCEW(IDC_CAPTURE_ARROW))},
      arrowCursor_{LoadCursorW(nullptr, IDC_ARROW)} {
  tracker_.SetStyle(CTrack::kSolidLine | CTrack::kResizeInside);
  tracker_.SetRect(kNoSelection);
  GrabScreen(screen_);
}

std::optional<LRESULT> CCatchScreenDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowPos(Window(), HWND_TOPMOST, screen_.left, screen_.top, screenSize_.cx, screenSize_.cy, SWP_SHOWWINDOW);
      return TRUE;
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: OnPaint(); break;
    case WM_SETCURSOR: OnSetCursor(); break;
    case WM_LBUTTONDOWN: OnLButtonDown(LOWORD(lParam), HIWORD(lParam)); break;
    case WM_MOUSEMOVE: OnMouseMove(LOWORD(lParam), HIWORD(lParam)); break;
    case WM_LBUTTONUP: OnLButtonUp(); break;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(LOWORD(lParam), HIWORD(lParam)); break;
    case WM_RBUTTONDOWN: CancelSelectionOrEnd(0); break;
    case WM_KEYDOWN: break;  // Escape arrives as IDCANCEL.
    case WM_CLIP_INVALIDATE: InvalidateSelection(); break;
    case WM_CLIP_UNDO: OnUndo(); break;
    case WM_CLIP_SAVEAS: OnSaveAs(); break;
    case WM_CLIP_CLIPBOARD: OnCopyToClipboard(); break;
    case WM_CLIP_EXIT: EndWith(CaptureResult::Exited); break;
    case WM_CLIP_FINISH: OnFinish(); break;
    case WM_COMMAND:
      if (wParam != IDOK && wParam != IDCANCEL) return std::nullopt;
      if (wParam == IDCANCEL) CancelSelectionOrEnd(IDCANCEL);
      break;
    default: return std::nullopt;
  }
  return 0;
}

void CCatchScreenDlg::OnLButtonDown(int x, int y) {
  buttonDown_ = true;
  hitAtButtonDown_ = tracker_.HitTest(x, y);
  InvalidateSelection();

  if (!hasSelection_) {
    anchor_ = {x, y};
    rubberBand_ = true;
  } else if (hitAtButtonDown_ != TrackerHit::Nothing) {
    toolbar_.Show(SW_HIDE);
    // Painting freezes the selection, so that strokes never move against the picture.
    if (toolbar_.GetTool() != ClipTool::None || !strokes_.empty())
      anchor_ = {x, y};
    else
      DragSelection(x, y);
  }
}

void CCatchScreenDlg::DragSelection(int x, int y) {
  tracker_.TrackAt(Window(), x, y, true, nullptr);
  // If the selection was cancelled under the drag, the tracker has just put its rectangle back.
  if (!hasSelection_) tracker_.SetRect(kNoSelection);
  // The drag has taken the real one.
  SendMessageW(Window(), WM_LBUTTONUP, 0, 0);
}

void CCatchScreenDlg::OnMouseMove(int x, int y) {
  lastOuterRect_ = tracker_.GetOuterRect();
  if (rubberBand_) {
    // With the frame around it, this runs from the anchor's pixel to the pointer's.
    tracker_.SetRect(RubberBand(anchor_, {x, y}));
    hasSelection_ = true;
    InvalidateSelection();
  } else if (hitAtButtonDown_ == TrackerHit::Inside) {
    if (IsPaintingStroke()) ExtendStroke(x, y);
    InvalidateSelection();
  } else if (hitAtButtonDown_ != TrackerHit::Nothing) {
    toolbar_.Show(SW_HIDE);
  }
}

void CCatchScreenDlg::OnLButtonUp() {
  if (hasSelection_) PlaceToolbar();
  if (IsPaintingStroke()) strokes_.push_back(std::exchange(currentStroke_, {}));
  buttonDown_ = rubberBand_ = false;
  hitAtButtonDown_ = TrackerHit::Nothing;
  InvalidateSelection();
}

void CCatchScreenDlg::OnSetCursor() {
  if (toolbar_.GetTool() != ClipTool::None)
    SetCursor(arrowCursor_);
  else if (!tracker_.UpdateCursor(Window(), HTCLIENT))
    SetCursor(outsideCursor_);
}

void CCatchScreenDlg::CancelSelectionOrEnd(INT_PTR endCode) {
  // Closing the window gets here in the middle of a drag, which this cancels.
  if (GetCapture() == Window()) ReleaseCapture();

  if (hasSelection_) {
    hasSelection_ = rubberBand_ = false;
    tracker_.SetRect(kNoSelection);
    toolbar_.Show(SW_HIDE);
    ClearStrokes();
    Invalidate(nullptr);
  } else {
    toolbar_.Destroy();
    End(endCode);
  }
}
