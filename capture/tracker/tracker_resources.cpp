/*
 * Makes the drawing objects that trackers share and hands them out under one lock. Until Ensure
 * has succeeded, the pen, brush or cursors may be null, and the handle size is the default. The
 * checker brush does not depend on Ensure.
 */
#include "capture/tracker/tracker_resources.h"

#include <iterator>
#include <mutex>

#include "platform/win/gdi.h"
#include "platform/win/lock.h"

namespace {

constexpr int kDefaultHandleSize = 4;

// By hit code.
const wchar_t* const kCursorNames[] = {IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENS,
                                       IDC_SIZEWE,   IDC_SIZENS,   IDC_SIZEWE,   IDC_SIZEALL,  IDC_SIZEALL};

struct Shared {
  win::Pen pen;
  win::Brush brush;
  win::Brush checkerBrush;
  HCURSOR cursors[std::size(kCursorNames)]{};  // The system's own.
  int handleSize = kDefaultHandleSize;
  bool made = false;
};

win::SlimLock g_lock;
Shared g_shared;

}  // namespace

void TrackerResources::Ensure() noexcept {
  const std::scoped_lock locked{g_lock};
  if (g_shared.made) return;
  // A pen kept from a call whose brush failed is not made again, because its handle may already
  // have been given out.
  if (!g_shared.pen) g_shared.pen.Reset(CreatePen(PS_SOLID, 1, kColor));
  if (!g_shared.pen) return;
  g_shared.brush.Reset(CreateSolidBrush(kColor));
  if (!g_shared.brush) return;
  for (size_t hit = 0; hit < std::size(kCursorNames); ++hit)
    g_shared.cursors[hit] = LoadCursorW(nullptr, kCursorNames[hit]);
  g_shared.handleSize = static_cast<int>(GetProfileIntW(L"windows", L"oleinplaceborderwidth", kDefaultHandleSize));
  // Set last, so that a call that returned early is repeated.
  g_shared.made = true;
}

HPEN TrackerResources::Pen() noexcept {
  const std::scoped_lock locked{g_lock};
  return g_shared.pen;
}

HBRUSH TrackerResources::Brush() noexcept {
  const std::scoped_lock locked{g_lock};
  return g_shared.brush;
}

int TrackerResources::HandleSize() noexcept {
  const std::scoped_lock locked{g_lock};
  return g_shared.handleSize;
}

HBRUSH TrackerResources::CheckerBrush() noexcept {
  const std::scoped_lock locked{g_lock};
  if (!g_shared.checkerBrush) {
    // CreateBitmap wants each row padded to 16 bits, so eight one-bit pixels still take a WORD.
    constexpr WORD kRows[] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    const win::Bitmap pattern{CreateBitmap(8, 8, 1, 1, kRows)};
    g_shared.checkerBrush.Reset(CreatePatternBrush(pattern));
  }
  return g_shared.checkerBrush;
}

HCURSOR TrackerResources::Cursor(TrackerHit hit) noexcept {
  const std::scoped_lock locked{g_lock};
  // The hit code is the index: Right is 5 and gets IDC_SIZEWE. Nothing is -1 and would fall far
  // outside the array.
  return g_shared.cursors[static_cast<size_t>(hit)];
}
