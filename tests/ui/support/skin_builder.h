// Skin packages made in memory, from XML text and generated images.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test {

inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kGreen = RGB(0, 255, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);
inline constexpr COLORREF kMagenta = RGB(255, 0, 255);

inline constexpr char kDocumentEntry[] = "!@#123zarnskin.xml";

// Names with their bytes.
using Entries = std::vector<std::pair<std::string, std::string>>;

// An RGBA image whose pixels all have the same alpha.
std::string Png(int width, int height, const std::function<COLORREF(int x, int y)>& colour, BYTE alpha = 255);
std::string Png(int width, int height, COLORREF colour, BYTE alpha = 255);

std::string Package(const Entries& entries);

// A package with these top-level elements after a "zarnres" that declares the images (with magenta as their transparent
// colour), the fonts "font" and "big", and the colours "black", "white", "red", "green", "blue" and "magenta".
std::string SkinPackage(std::string_view templates, const Entries& images = {});

// The window template 1, white, designed at the given size.
std::string WindowTemplate(SIZE size, std::string_view content, std::string_view attributes = "");

}  // namespace test
