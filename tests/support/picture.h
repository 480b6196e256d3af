#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

namespace test {

// Pixels to make claims about.
struct Picture {
  static Picture Of(HDC dc, const RECT& area);
  static Picture OfScreen(const RECT& area);
  // The part of the screen that the window covers.
  static Picture OfWindow(HWND window);

  COLORREF At(int x, int y) const { return pixels.at(static_cast<size_t>(y) * width + x); }
  int Count(COLORREF colour) const;

  // Writes screenshots/<name>.png in the build folder, for a person to look at.
  void Keep(std::string_view name) const;

  bool operator==(const Picture&) const = default;

  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;  // Rows from the top.
};

}  // namespace test
