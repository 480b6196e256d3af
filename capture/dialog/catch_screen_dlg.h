#pragma once

#include <optional>
#include <string>
#include <vector>

#include "capture/dialog/clip_bar_tool.h"
#include "capture/tracker/track.h"
#include "platform/com/dialog.h"
#include "platform/win/gdi.h"
#include "ui/skin/skin_manager.h"

// How a capture ended. Hosts get these numbers.
enum class CaptureResult { Cancelled = 0, SavedAs = 1, Copied = 2, Finished = 3, Exited = 4 };

// One straight piece of a brush stroke.
struct StrokeSegment {
  int x;
  int y;
  int previousX;
  int previousY;
};

// One capture: a modal dialog over all monitors that shows the screen as it was at construction, dimmed but for the
// rectangle that the user selects and paints in. It covers the virtual screen exactly, so client coordinates are also
// those of its copies of the screen.
class CCatchScreenDlg : public com::Dialog {
 public:
  CCatchScreenDlg();

  CaptureResult GetResult() const noexcept { return result_; }
  // Nothing unless a picture was saved, with its thumbnail if it was to have one.
  std::optional<std::wstring> GetSavedPath() const { return savedPath_; }
  bool IsThumbnailReduced() const noexcept { return thumbnailReduced_; }

 private:
  using Stroke = std::vector<StrokeSegment>;

  // Selecting: catch_screen_dlg.cpp
  std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnLButtonDown(int x, int y);
  void DragSelection(int x, int y);
  void OnMouseMove(int x, int y);
  void OnLButtonUp();
  void OnSetCursor();
  void CancelSelectionOrEnd(INT_PTR endCode);

  // Painting: catch_screen_dlg_paint.cpp
  void GrabScreen(const RECT& area);
  void OnPaint();
  void Compose(HDC dc, const RECT& damage);
  // `origin` is the point of the dialog that lies at the device context's (0, 0).
  void DrawStrokes(HDC dc, POINT origin) const;
  static void DrawInfoBox(HDC dc, const RECT& outer);
  void InvalidateSelection();

  // Strokes and commands: catch_screen_dlg_commands.cpp
  bool IsPaintingStroke() const noexcept;
  void ExtendStroke(int x, int y);
  void ClearStrokes() noexcept;
  void PlaceToolbar();
  void OnUndo();
  void OnSaveAs();
  void OnCopyToClipboard();
  void OnFinish();
  void OnLButtonDblClk(int x, int y);
  void EndWith(CaptureResult result);

  // Saving: catch_screen_dlg_save.cpp
  RECT ClipToScreen(const RECT& area) const noexcept;
  POINT GetCropOrigin() const;
  win::Bitmap CropBitmap(HBITMAP source, const RECT& area) const;
  win::Bitmap CropSelection() const;
  // Draws the strokes into the crop, and copies it.
  bool MakeAnnotatedBitmap(HBITMAP crop, win::Bitmap* out) const;
  void CopyToClipboard() const;
  bool SaveToFile(HBITMAP crop, const std::wstring& path, bool thumbnail);
  bool SaveThumbnail(const std::wstring& path, SIZE picture);
  void SaveAs(const std::wstring& path);
  // An empty path stands for a new name in the default folder.
  void SaveAndCopy(std::wstring path);
  // A path that does not exist yet, in the default folder if `folder` is empty. Empty if there can be none.
  static std::wstring MakeUniquePath(std::wstring folder);

  const SIZE screenSize_;
  const RECT screen_;

  // What is on the screen and must be erased when the selection moves on.
  RECT lastOuterRect_{};
  RECT lastInfoBox_{};

  bool buttonDown_ = false;
  bool rubberBand_ = false;
  bool hasSelection_ = false;

  win::Bitmap clearCopy_;
  win::Bitmap dimmedCopy_;
  win::Bitmap backBuffer_;  // Made for the first selection. Only a frame's damaged part is valid.

  const HCURSOR outsideCursor_;
  const HCURSOR arrowCursor_;

  CTrack tracker_;
  POINT anchor_{};  // Where the rubber band began, or where the stroke has got to.
  TrackerHit hitAtButtonDown_ = TrackerHit::Nothing;
  Stroke currentStroke_;
  std::vector<Stroke> strokes_;  // Oldest first.

  CaptureResult result_ = CaptureResult::Cancelled;
  std::optional<std::wstring> savedPath_;
  bool thumbnailReduced_ = false;

  ZarnUI::CSkinManager skin_;
  CClipBarTool toolbar_{&skin_};
};
