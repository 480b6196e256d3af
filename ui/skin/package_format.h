// The bytes of a skin package: a header, then entry after entry to the end, with no count and no index. Numbers are
// 32-bit little-endian. This file needs nothing of Windows, so that it can be fuzzed natively.
//
//   header  "zarnskin" padded with NULs to 16 bytes, a reserved word, the version (1)
//   entry   a name padded with NULs to 100 bytes, the data's size, the data
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace ZarnUI::package {

inline constexpr size_t kHeaderSize = 24;
inline constexpr size_t kNameSize = 100;
inline constexpr size_t kEntryHeaderSize = 104;

// Both lie within the package.
struct Entry {
  std::string_view header;
  std::string_view data;
};

bool HasValidHeader(std::string_view package) noexcept;

// The first entry of exactly that name. One whose name has no terminator, or whose data run past the end, is not found.
std::optional<Entry> FindEntry(std::string_view package, std::string_view name) noexcept;

}  // namespace ZarnUI::package
