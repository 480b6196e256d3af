#pragma once

#include <windows.h>

#include <filesystem>
#include <string_view>
#include <vector>

namespace test {

// Pixels to make claims about.
struct Picture {
  static Picture Of(HDC dc, const RECT& area);
  static Picture OfScreen(const RECT& area);
  // The part of the screen that the window covers.
  static Picture OfWindow(HWND window);
  // These two are empty if there is no picture.
  static Picture OfFile(const std::filesystem::path& path);
  static Picture OfClipboard();

  COLORREF At(int x, int y) const { return pixels.at(static_cast<size_t>(y) * width + x); }
  int Count(COLORREF colour) const;
  // The mean ColourDistance of the pixels, for claims about lossy formats; 255 if the sizes differ.
  double DistanceTo(const Picture& other) const;

  void Save(const std::filesystem::path& png) const;
  // Writes screenshots/<name>.png in the build folder, for a person to look at.
  void Keep(std::string_view name) const;

  bool operator==(const Picture&) const = default;

  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;  // Rows from the top.
};

// The largest difference in any one channel.
int ColourDistance(COLORREF a, COLORREF b);

}  // namespace test
