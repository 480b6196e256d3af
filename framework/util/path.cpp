#include "framework/util/path.h"

#include <windows.h>

#include <shlobj.h>
#include <shlwapi.h>

#include "framework/util/text.h"

std::wstring GetFolderPath(int csidl) {
  wchar_t path[MAX_PATH]{};
  return SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) == S_OK ? path : L"";
}

bool AppendPath(std::wstring& path, const std::wstring& more) {
  if (more.empty() || path.size() >= MAX_PATH) return false;
  wchar_t joined[MAX_PATH]{};
  path.copy(joined, path.size());
  if (!PathAppendW(joined, more.c_str())) return false;
  path = joined;
  return true;
}

bool MakeDirs(const std::wstring& path, bool includesFile) {
  constexpr wchar_t kSeparators[] = L"\\/";
  const std::wstring whole = includesFile ? path : path + L'\\';
  for (size_t end = whole.find_first_of(kSeparators, 1); end != whole.npos;
       end = whole.find_first_of(kSeparators, end + 1))
    CreateDirectoryW(whole.substr(0, end).c_str(), nullptr);
  return true;
}

bool MakeDirs(const std::string& path, bool includesFile) {
  return MakeDirs(AnsiToWString(path.c_str()), includesFile);
}
