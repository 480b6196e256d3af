#pragma once

#include "platform/win/handle.h"

namespace win {

using Bitmap = Unique<HBITMAP, DeleteObject>;
using Brush = Unique<HBRUSH, DeleteObject>;
using Font = Unique<HFONT, DeleteObject>;
using Pen = Unique<HPEN, DeleteObject>;
using Region = Unique<HRGN, DeleteObject>;
using OwnedDC = Unique<HDC, DeleteDC>;

// Keeps an object selected into a device context. Declare it after the object's owner: GDI does not delete an object
// that is still selected.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) noexcept : dc_{dc}, previous_{object ? SelectObject(dc, object) : nullptr} {}
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;
  ~Selection() {
    if (previous_) SelectObject(dc_, previous_);
  }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// Puts back whatever its scope changes in a device context: clip region, origin, modes and colours.
class SavedState {
 public:
  explicit SavedState(HDC dc) noexcept : dc_{dc}, saved_{SaveDC(dc) != 0} {}
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;
  ~SavedState() {
    // Not by its level: a metafile would record the number, and unwind the states of whoever plays it.
    if (saved_) RestoreDC(dc_, -1);
  }

 private:
  HDC dc_;
  bool saved_;
};

// A borrowed device context of a window's client area, or of the whole window; of the screen for a null window.
class WindowDC {
 public:
  // OverChildren is the client area also where child windows cover it.
  enum class Area { Client, OverChildren, Whole };

  explicit WindowDC(HWND window, Area area = Area::Client) noexcept : window_{window}, dc_{Borrow(window, area)} {}
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  ~WindowDC() {
    if (dc_) ReleaseDC(window_, dc_);
  }

  operator HDC() const noexcept { return dc_; }

 private:
  static HDC Borrow(HWND window, Area area) noexcept {
    if (area == Area::OverChildren) return GetDCEx(window, nullptr, DCX_CACHE);
    return area == Area::Client ? GetDC(window) : GetWindowDC(window);
  }

  HWND window_;
  HDC dc_;
};

// The device context of one WM_PAINT.
class PaintDC {
 public:
  explicit PaintDC(HWND window) noexcept : window_{window} { BeginPaint(window, &paint_); }
  PaintDC(const PaintDC&) = delete;
  PaintDC& operator=(const PaintDC&) = delete;
  ~PaintDC() { EndPaint(window_, &paint_); }

  operator HDC() const noexcept { return paint_.hdc; }
  const RECT& Damage() const noexcept { return paint_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
};

// A memory device context over a borrowed bitmap. It converts to null if there is no bitmap.
class BitmapDC {
 public:
  BitmapDC(HDC compatible, HBITMAP bitmap) noexcept
      : dc_{bitmap ? CreateCompatibleDC(compatible) : nullptr}, selected_{dc_, bitmap} {}

  operator HDC() const noexcept { return dc_; }

 private:
  OwnedDC dc_;
  Selection selected_;
};

// A memory device context that draws into a bitmap of its own. It converts to null if either could not be made.
class Canvas {
 public:
  Canvas(HDC compatible, int width, int height) noexcept
      : Canvas{compatible, Bitmap{CreateCompatibleBitmap(compatible, width, height)}} {}
  Canvas(HDC compatible, Bitmap bitmap) noexcept : bitmap_{std::move(bitmap)}, dc_{compatible, bitmap_} {}

  operator HDC() const noexcept { return dc_; }

 private:
  Bitmap bitmap_;
  BitmapDC dc_;
};

}  // namespace win
