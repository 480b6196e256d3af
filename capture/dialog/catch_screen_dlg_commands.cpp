#include <algorithm>

#include "capture/dialog/catch_screen_dlg.h"
#include "framework/util/geometry.h"
#include "platform/win/file_dialog.h"

namespace {

constexpr int kToolbarGap = 5;

std::optional<std::wstring> AskForSavePath(HWND owner) {
  wchar_t path[MAX_PATH] = L"*.jpg";
  OPENFILENAMEW request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = owner;
  request.lpstrFilter = L"JPG\0*.JPG\0All\0*.*\0";
  request.nFilterIndex = 1;
  request.lpstrFile = path;
  request.nMaxFile = MAX_PATH;
  request.Flags = OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;
  if (!win::RunFileDialog(win::FileDialog::Save, request)) return std::nullopt;
  return path;
}

}  // namespace

bool CCatchScreenDlg::IsPaintingStroke() const noexcept {
  return hasSelection_ && !rubberBand_ && hitAtButtonDown_ == TrackerHit::Inside &&
         toolbar_.GetTool() == ClipTool::Brush;
}

void CCatchScreenDlg::ExtendStroke(int x, int y) {
  const POINT to{std::clamp<LONG>(x, lastOuterRect_.left, lastOuterRect_.right),
                 std::clamp<LONG>(y, lastOuterRect_.top, lastOuterRect_.bottom)};
  currentStroke_.push_back({to.x, to.y, anchor_.x, anchor_.y});
  anchor_ = to;
}

void CCatchScreenDlg::ClearStrokes() noexcept {
  currentStroke_.clear();
  strokes_.clear();
}

void CCatchScreenDlg::PlaceToolbar() {
  if (!toolbar_.Create(Window())) return;
  // Making the toolbar activates it, and it swallows every key. Taking the focus back raises this window, so it comes
  // before the toolbar is shown.
  if (GetActiveWindow() == toolbar_.Window()) SetFocus(Window());

  const RECT outer = tracker_.GetOuterRect();
  POINT corner{outer.right, outer.bottom};
  ClientToScreen(Window(), &corner);
  RECT bar{};
  GetWindowRect(toolbar_.Window(), &bar);
  SetWindowPos(toolbar_.Window(), Window(), corner.x - RectWidth(bar), corner.y + kToolbarGap, 0, 0,
               SWP_NOSIZE | SWP_NOACTIVATE);
  toolbar_.Show(SW_SHOWNA);
}

void CCatchScreenDlg::OnUndo() {
  if (strokes_.empty()) return;
  strokes_.pop_back();
  InvalidateSelection();
}

void CCatchScreenDlg::OnSaveAs() {
  // The file dialog disables only its owner, and the toolbar could end the capture behind it.
  toolbar_.Show(SW_HIDE);
  const std::optional<std::wstring> path = AskForSavePath(Window());
  if (!path) return toolbar_.Show(SW_SHOWNA);

  savedPath_.reset();
  SaveAs(*path);
  EndWith(CaptureResult::SavedAs);
}

void CCatchScreenDlg::OnCopyToClipboard() {
  CopyToClipboard();
  EndWith(CaptureResult::Copied);
}

void CCatchScreenDlg::OnFinish() {
  SaveAndCopy({});
  EndWith(CaptureResult::Finished);
}

void CCatchScreenDlg::OnLButtonDblClk(int x, int y) {
  if (tracker_.HitTest(x, y) == TrackerHit::Inside) OnFinish();
}

void CCatchScreenDlg::EndWith(CaptureResult result) {
  result_ = result;
  hasSelection_ = false;
  CancelSelectionOrEnd(0);
}
