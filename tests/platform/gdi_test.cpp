#include "platform/win/gdi.h"

#include <gtest/gtest.h>

#include "tests/support/picture.h"
#include "tests/support/process.h"

namespace {

// Also shows that the count, on which every leak test rests, sees objects at all.
TEST(Gdi, OwnersGiveBackEveryObjectAndTheContextsState) {
  const win::WindowDC screen{nullptr};
  const int before = test::CountGdiObjects();
  {
    const win::Canvas canvas{screen, 4, 1};
    win::Brush brush{CreateSolidBrush(RGB(0, 255, 0))};
    brush = win::Brush{CreateSolidBrush(RGB(255, 0, 0))};
    const win::Selection selected{canvas, brush};
    EXPECT_EQ(test::CountGdiObjects(), before + 3);
    {
      const win::SavedState saved{canvas};
      IntersectClipRect(canvas, 0, 0, 1, 1);
    }
    PatBlt(canvas, 0, 0, 4, 1, PATCOPY);
    EXPECT_EQ(test::Picture::Of(canvas, {0, 0, 4, 1}).Count(RGB(255, 0, 0)), 4);
  }
  EXPECT_EQ(test::CountGdiObjects(), before);
}

}  // namespace
