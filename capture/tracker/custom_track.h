#pragma once

#include "capture/tracker/handles.h"

// A rectangle in a window's client coordinates that the user moves and resizes: it draws its frame and handles, tells
// what a point is on, and runs the drag.
class CCustomTrack {
 public:
  enum Style : unsigned {
    kSolidLine = 0x01,
    kDottedLine = 0x02,  // Drawn like the solid one.
    kHatchedBorder = 0x04,
    kResizeInside = 0x08,
    kResizeOutside = 0x10,
    kHatchInside = 0x20,
  };

  CCustomTrack() noexcept { Init(); }
  CCustomTrack(const CCustomTrack&) = delete;
  CCustomTrack& operator=(const CCustomTrack&) = delete;
  virtual ~CCustomTrack() = default;

  // The feedback of a drag: an inverted frame, in the device context of the clip window if there is one.
  virtual void DrawDragFrame(const RECT* rect, HWND clipWindow, HDC dc, HWND owner);
  // Holds the edges that the handle moves at the minimum size from their opposites.
  virtual void AdjustForMinSize(TrackerHit handle, RECT* rect);
  // Called after each change during a drag.
  virtual void OnRectChanged(const RECT* /*previous*/) {}
  // Bit i stands for handle i.
  virtual unsigned GetVisibleHandles() const;
  // The side of the handle squares of a rectangle; of the tracker's own for null.
  virtual int GetHandleExtent(const RECT* rect) const;

  void SetStyle(unsigned style) noexcept { style_ = style; }
  // The rectangle may be inverted: right before left, or bottom before top.
  const RECT& GetRect() const noexcept { return rect_; }
  void SetRect(const RECT& rect) noexcept { rect_ = rect; }
  // All that the tracker draws and that can be hit; never inverted.
  RECT GetOuterRect() const;

  TrackerHit HitTest(int x, int y) const;
  // Sets the cursor for the part under the pointer. False if there is none.
  bool UpdateCursor(HWND window, UINT hitTestCode) const;
  // Leaves the device context in MM_TEXT, with both origins at (0, 0).
  void Paint(HDC dc) const;

  // Runs a message loop until the button comes up, and tells whether the rectangle has changed. Escape, the right
  // button, the loss of the mouse capture and WM_QUIT, which is posted again, all put the rectangle back.
  bool TrackAt(HWND owner, int x, int y, bool allowInvert, HWND clipWindow);

 private:
  // The coordinates that a handle moves, null for an axis that it leaves alone, and where they start.
  struct EdgePointers {
    LONG* x;
    LONG* y;
    POINT start;
  };

  void Init() noexcept;
  bool HasStyle(unsigned any) const noexcept { return (style_ & any) != 0; }
  // The normalised rectangle with its line, if it has one.
  RECT GetFramedRect() const noexcept;
  bool IsHandleVisible(int handle) const { return (GetVisibleHandles() >> handle & 1) != 0; }
  RECT GetHandleBox(TrackerHit handle) const;
  TrackerHit FindHandleAt(int x, int y) const;
  TrackerHit MapInvertedHandle(TrackerHit handle) const noexcept;
  EdgePointers GetEdgePointers(TrackerHit handle) noexcept;
  bool DragLoop(TrackerHit handle, HWND owner, int x, int y, HWND clipWindow);
  void DragTo(TrackerHit handle, POINT to);

  unsigned style_ = 0;
  RECT rect_{};
  SIZE minSize_{};
  int handleSize_ = 0;
  bool allowInvert_ = false;

  // The frame that DrawDragFrame has on the screen, and what its current call is for.
  RECT lastDragRect_{};
  SIZE lastInsets_{};
  bool erase_ = false;
  bool final_ = false;
};
