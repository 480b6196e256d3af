#pragma once

#include "capture/tracker/custom_track.h"

// A tracker that draws no feedback of its own, and has its owner repaint at each step of a drag.
class CTrack : public CCustomTrack {
 public:
  void DrawDragFrame(const RECT* rect, HWND clipWindow, HDC dc, HWND owner) override;
  void AdjustForMinSize(TrackerHit handle, RECT* rect) override;

  // The handle of the latest step of a drag.
  TrackerHit GetDraggedHandle() const noexcept { return draggedHandle_; }

 private:
  TrackerHit draggedHandle_ = TrackerHit::Nothing;
};
