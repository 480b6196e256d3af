#include "capture/image/image_encoders.h"

#include <objidl.h>
#include <shlwapi.h>

#include <gdiplus.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string_view>

namespace {

struct FormatNames {
  ImageFormat format;
  const wchar_t* mimeType;
  std::string_view word;
  std::wstring_view initials;
};

// In the order in which the words are searched for.
constexpr FormatNames kFormats[] = {
    {ImageFormat::Png, L"image/png", "png", L"Pp"},    {ImageFormat::Jpeg, L"image/jpeg", "jpg", L"Jj"},
    {ImageFormat::Bmp, L"image/bmp", "bmp", L"Bb"},    {ImageFormat::Gif, L"image/gif", "gif", L"Gg"},
    {ImageFormat::Tiff, L"image/tiff", "tiff", L"Tt"},
};

constexpr FormatNames kUnknown{ImageFormat::Unknown, L"image/jpeg", {}, {}};

template <class Predicate>
const FormatNames& FindFormat(Predicate matches) {
  const auto found = std::ranges::find_if(kFormats, matches);
  return found == std::end(kFormats) ? kUnknown : *found;
}

}  // namespace

int FindImageEncoder(const wchar_t* mimeType, CLSID* clsid) {
  UINT count = 0;
  UINT bytes = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) return -1;
  // The records are followed by the texts that they point to.
  const std::unique_ptr<std::byte[]> block{new (std::nothrow) std::byte[bytes]};
  auto* const encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(block.get());
  if (!encoders || Gdiplus::GetImageEncoders(count, bytes, encoders) != Gdiplus::Ok) return -1;

  for (UINT index = 0; index < count; ++index) {
    if (std::wstring_view{encoders[index].MimeType} != mimeType) continue;
    *clsid = encoders[index].Clsid;
    return static_cast<int>(index);
  }
  return -1;
}

void GetEncoderByFormat(ImageFormat format, CLSID* clsid) {
  FindImageEncoder(FindFormat([&](const FormatNames& names) { return names.format == format; }).mimeType, clsid);
}

ImageFormat GetImageFormatFromName(const std::string& name) {
  const size_t dot = name.rfind('.');
  const size_t extension = dot == name.npos ? 0 : dot + 1;
  return FindFormat([&](const FormatNames& names) { return name.find(names.word, extension) != name.npos; }).format;
}

ImageFormat GetImageFormatFromInitial(const wchar_t* path) {
  const wchar_t* const dot = PathFindExtensionW(path);
  if (!dot || !*dot) return ImageFormat::Unknown;
  return FindFormat([&](const FormatNames& names) { return names.initials.find(dot[1]) != names.initials.npos; })
      .format;
}
