#pragma once

#include <windows.h>

constexpr int RectWidth(const RECT& rect) noexcept { return rect.right - rect.left; }
constexpr int RectHeight(const RECT& rect) noexcept { return rect.bottom - rect.top; }
