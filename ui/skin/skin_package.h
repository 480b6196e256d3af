#pragma once

#include <windows.h>

#include <objidl.h>
#include <wrl/client.h>

#include <array>
#include <string>
#include <string_view>

#include "ui/skin/package_format.h"

namespace ZarnUI {

// Reads the named entries of a skin package from a copy of its own.
class CSkinPackage {
 public:
  using EntryHeader = std::array<char, package::kEntryHeaderSize>;

  // True if the header is valid.
  bool OpenResource(HINSTANCE module, const wchar_t* type, int id);
  bool Open(std::string_view bytes);
  void Close() noexcept { std::string{}.swap(bytes_); }

  bool FindEntry(const std::wstring& name, EntryHeader& header, size_t& dataOffset) const;
  // The stream is on global memory of its own, and outlives the package.
  bool GetEntryStream(const std::wstring& name, Microsoft::WRL::ComPtr<IStream>& stream) const;

 private:
  std::optional<package::Entry> Find(const std::wstring& name) const;

  std::string bytes_;
};

}  // namespace ZarnUI
