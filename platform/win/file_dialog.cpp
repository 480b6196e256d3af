#include "platform/win/file_dialog.h"

#include <string>

namespace win {
namespace {

// Empty if it cannot be read whole.
std::wstring CurrentDirectory() {
  std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
  const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
  folder.resize(length < folder.size() ? length : 0);
  return folder;
}

}  // namespace

BOOL RunFileDialog(FileDialog kind, OPENFILENAMEW& request) {
  const std::wstring folder = CurrentDirectory();
  request.Flags |= OFN_NOCHANGEDIR;
  const BOOL chosen = kind == FileDialog::Open ? GetOpenFileNameW(&request) : GetSaveFileNameW(&request);
  // The open dialog ignores the flag.
  if (!folder.empty()) SetCurrentDirectoryW(folder.c_str());
  return chosen;
}

}  // namespace win
