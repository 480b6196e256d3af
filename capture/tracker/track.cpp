#include "capture/tracker/track.h"

#include "capture/clip_messages.h"

void CTrack::DrawDragFrame(const RECT*, HWND, HDC, HWND owner) {
  SendMessageW(owner, WM_CLIP_INVALIDATE, 0, 0);
  // The drag keeps the real moves to itself. This one has the owner note the area that the next step must erase.
  SendMessageW(owner, WM_MOUSEMOVE, 0, 0);
}

void CTrack::AdjustForMinSize(TrackerHit handle, RECT* rect) {
  draggedHandle_ = handle;
  CCustomTrack::AdjustForMinSize(handle, rect);
}
