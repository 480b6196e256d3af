// Whatever a skin package holds, an entry that is found has the name asked for and lies wholly within the package.
#include <cstdint>
#include <cstdlib>

#include "ui/skin/package_format.h"

using namespace ZarnUI::package;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view package{reinterpret_cast<const char*>(data), size};
  if (HasValidHeader(package) && !package.starts_with("zarnskin")) abort();

  const std::string_view firstField = size > kHeaderSize ? package.substr(kHeaderSize, kNameSize) : "";
  const std::string_view names[] = {"", "image", firstField, firstField.substr(0, firstField.find('\0'))};
  for (const std::string_view name : names) {
    const auto entry = FindEntry(package, name);
    if (!entry) continue;
    if (name.size() >= kNameSize || !entry->header.starts_with(name) || entry->header[name.size()] != '\0') abort();
    const size_t offset = entry->data.data() - package.data();
    if (offset < kHeaderSize + kEntryHeaderSize || offset > size || entry->data.size() > size - offset) abort();
  }
  return 0;
}
