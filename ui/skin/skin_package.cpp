#include "ui/skin/skin_package.h"

#include <objbase.h>

#include "framework/util/text.h"
#include "platform/win/handle.h"
#include "platform/win/module.h"

namespace ZarnUI {

bool CSkinPackage::OpenResource(HINSTANCE module, const wchar_t* type, int id) {
  return Open(win::ResourceBytes(module, type, MAKEINTRESOURCEW(id)));
}

bool CSkinPackage::Open(std::string_view bytes) {
  bytes_ = bytes;
  return package::HasValidHeader(bytes_);
}

std::optional<package::Entry> CSkinPackage::Find(const std::wstring& name) const {
  return package::FindEntry(bytes_, WStringToAnsi(name.c_str()));
}

bool CSkinPackage::FindEntry(const std::wstring& name, EntryHeader& header, size_t& dataOffset) const {
  const auto entry = Find(name);
  if (!entry) return false;
  entry->header.copy(header.data(), header.size());
  dataOffset = static_cast<size_t>(entry->data.data() - bytes_.data());
  return true;
}

bool CSkinPackage::GetEntryStream(const std::wstring& name, Microsoft::WRL::ComPtr<IStream>& stream) const {
  const auto entry = Find(name);
  if (!entry) return false;
  const std::string_view data = entry->data;

  // A block of no bytes cannot be locked; given none, the stream makes its own.
  win::GlobalMemory memory;
  if (!data.empty()) {
    memory.Reset(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, data.size()));
    void* const block = memory ? GlobalLock(memory) : nullptr;
    if (!block) return false;
    data.copy(static_cast<char*>(block), data.size());
    GlobalUnlock(memory);
  }
  if (CreateStreamOnHGlobal(memory, TRUE, stream.ReleaseAndGetAddressOf()) != S_OK) return false;
  memory.Detach();
  // The block may have come out larger than asked for.
  return SUCCEEDED(stream->SetSize({.QuadPart = data.size()}));
}

}  // namespace ZarnUI
