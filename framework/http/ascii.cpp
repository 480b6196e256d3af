/*
 * Helpers for text that treat only ASCII letters as having case, whatever the locale, and read
 * numbers leniently: what follows the digits is ignored.
 */
#include "framework/http/ascii.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <limits>

namespace {

char ToLower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string TrimString(std::string_view text, const char* set, bool left, bool right) {
  if (!set) set = " \t\r\n";
  if (left) text.remove_prefix(std::min(text.find_first_not_of(set), text.size()));
  // If nothing but characters of the set is left, npos + 1 wraps to 0 and the result is empty.
  if (right) text = text.substr(0, text.find_last_not_of(set) + 1);
  return std::string{text};
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) noexcept {
  return std::ranges::equal(a, b, {}, ToLower, ToLower);
}

std::optional<int64_t> LeadingNumber(std::string_view text, int base) noexcept {
  text.remove_prefix(std::min(text.find_first_not_of(" \t\r\n\v\f"), text.size()));
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  if (base == 16 && EqualsIgnoringCase(text.substr(0, 2), "0x")) text.remove_prefix(2);

  constexpr uint64_t kLargest = std::numeric_limits<int64_t>::max();
  uint64_t magnitude = kLargest;  // Stays so if the digits overflow.
  if (std::from_chars(text.data(), text.data() + text.size(), magnitude, base).ec == std::errc::invalid_argument)
    return std::nullopt;
  // Limits both signs alike, so the lowest result is -kLargest. In base 16, "-0x1F" gives -31, and
  // "0x" alone has no value.
  const auto value = static_cast<int64_t>(std::min(magnitude, kLargest));
  return negative ? -value : value;
}

void AppendBytes(std::string& text, std::string_view bytes) {
  const size_t size = text.size() + bytes.size();
  if (size > text.capacity()) {
    // A growing string takes at least twice the room that it had, and a new one what it is asked for.
    std::string larger;
    // Growing to 160 bytes reserves 256, so many small appends seldom copy the text. The old
    // storage is freed before the bytes are added, so they must not be a view into the text.
    larger.reserve(std::bit_ceil(size));
    larger += text;
    text.swap(larger);
  }
  text += bytes;
}
