#include "ui/skin/package_format.h"

#include <cstdint>

namespace ZarnUI::package {
namespace {

constexpr std::string_view kMagic = "zarnskin";
constexpr size_t kMagicSize = 16;
constexpr size_t kVersionOffset = 20;
constexpr uint32_t kVersion = 1;

uint32_t NumberAt(std::string_view bytes, size_t offset) noexcept {
  uint32_t number = 0;
  for (size_t i = sizeof number; i-- > 0;) number = number << 8 | static_cast<unsigned char>(bytes[offset + i]);
  return number;
}

bool FieldHolds(std::string_view field, std::string_view text) noexcept {
  return field.find('\0') == text.size() && field.starts_with(text);
}

}  // namespace

bool HasValidHeader(std::string_view package) noexcept {
  return package.size() >= kHeaderSize && FieldHolds(package.substr(0, kMagicSize), kMagic) &&
         NumberAt(package, kVersionOffset) == kVersion;
}

std::optional<Entry> FindEntry(std::string_view package, std::string_view name) noexcept {
  if (package.size() < kHeaderSize) return {};
  for (std::string_view rest = package.substr(kHeaderSize); rest.size() >= kEntryHeaderSize;) {
    const std::string_view header = rest.substr(0, kEntryHeaderSize);
    rest.remove_prefix(kEntryHeaderSize);
    const uint32_t size = NumberAt(header, kNameSize);
    if (size > rest.size()) break;
    if (FieldHolds(header.substr(0, kNameSize), name)) return Entry{header, rest.substr(0, size)};
    rest.remove_prefix(size);
  }
  return {};
}

}  // namespace ZarnUI::package
