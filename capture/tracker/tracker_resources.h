#pragma once

#include "capture/tracker/handles.h"

// What all trackers of the process draw with, made by the first and kept until the module is unloaded. A host may have
// controls in several apartments, so any thread may ask.
class TrackerResources {
 public:
  static constexpr COLORREF kColor = RGB(10, 124, 202);

  // After a failure the objects are null, and the next call tries again.
  static void Ensure() noexcept;

  static HPEN Pen() noexcept;
  static HBRUSH Brush() noexcept;
  static int HandleSize() noexcept;
  // Made on first use, which the capture never comes to.
  static HBRUSH CheckerBrush() noexcept;
  // For any hit but Nothing.
  static HCURSOR Cursor(TrackerHit hit) noexcept;
};
