#pragma once

#include <algorithm>

#include "framework/util/geometry.h"

// The same area, with left before right and top before bottom.
constexpr RECT Normalised(const RECT& rect) noexcept {
  return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
          std::max(rect.top, rect.bottom)};
}

// Moves every side outwards.
constexpr RECT Grown(const RECT& rect, int by) noexcept {
  return {rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}
