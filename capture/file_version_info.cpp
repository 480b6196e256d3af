#include "capture/file_version_info.h"

#include <algorithm>
#include <mutex>
#include <span>
#include <vector>

#include "platform/com/guard.h"
#include "platform/win/lock.h"
#include "platform/win/module.h"

namespace {

// In the order of CFileVersionInfo::Key.
constexpr const wchar_t* kKeyNames[] = {L"CompanyName",    L"FileDescription",  L"FileVersion",  L"InternalName",
                                        L"LegalCopyright", L"OriginalFileName", L"ProductName",  L"ProductVersion",
                                        L"Comments",       L"LegalTrademarks",  L"PrivateBuild", L"SpecialBuild"};

// Hosts may have controls in several apartments, which share the cache.
win::SlimLock g_versionLock;
com::Bstr g_bstrVersion;

template <class Value>
const Value* QueryValue(const void* block, const wchar_t* path, UINT& length) {
  void* value = nullptr;
  return VerQueryValueW(block, path, &value, &length) && length > 0 ? static_cast<const Value*>(value) : nullptr;
}

}  // namespace

void CFileVersionInfo::Reset() {
  fixedInfo_ = {};
  strings_ = {};
}

bool CFileVersionInfo::Create(const wchar_t* path) {
  Reset();
  std::vector<BYTE> block(GetFileVersionInfoSizeW(path, nullptr));
  if (block.empty() || !GetFileVersionInfoW(path, 0, static_cast<DWORD>(block.size()), block.data())) return false;

  UINT length = 0;
  const auto* fixedInfo = QueryValue<VS_FIXEDFILEINFO>(block.data(), L"\\", length);
  if (fixedInfo && length == sizeof *fixedInfo) fixedInfo_ = *fixedInfo;
  ReadStrings(block.data());
  return true;
}

bool CFileVersionInfo::CreateFromModule(HMODULE module) { return Create(win::ModulePath(module).c_str()); }

void CFileVersionInfo::ReadStrings(const void* block) {
  UINT length = 0;
  const auto* list = QueryValue<DWORD>(block, L"\\VarFileInfo\\Translation", length);
  if (!list || length < sizeof *list) return;

  DWORD translation = list[0];
  for (const WORD language : {GetUserDefaultLangID(), WORD{LANG_NEUTRAL}, WORD{LANG_ENGLISH}}) {
    if (FindTranslation(list, length, language, &translation, true)) break;
  }

  for (size_t key = 0; key < strings_.size(); ++key) {
    wchar_t path[64];
    swprintf(path, std::size(path), L"\\StringFileInfo\\%04X%04X\\%ls", LOWORD(translation), HIWORD(translation),
             kKeyNames[key]);
    if (const auto* text = QueryValue<wchar_t>(block, path, length)) strings_[key].assign(text, wcsnlen(text, length));
  }
}

WORD CFileVersionInfo::GetFileVersionPart(int index) const {
  switch (index) {
    case 0: return LOWORD(fixedInfo_.dwFileVersionLS);
    case 1: return HIWORD(fixedInfo_.dwFileVersionLS);
    case 2: return LOWORD(fixedInfo_.dwFileVersionMS);
    case 3: return HIWORD(fixedInfo_.dwFileVersionMS);
    default: return 0;
  }
}

bool CFileVersionInfo::FindTranslation(const DWORD* list, UINT byteLength, WORD language, DWORD* found,
                                       bool primaryOnly) {
  const std::span translations{list, byteLength / sizeof *list};
  const auto findUnder = [&](WORD mask) {
    const auto match = std::ranges::find_if(translations, [&](DWORD entry) { return !((entry ^ language) & mask); });
    if (match != translations.end()) *found = *match;
    return match != translations.end();
  };
  return findUnder(0xFFFF) || (primaryOnly && findUnder(0x00FF));
}

com::Bstr GetFileVersionString() {
  const std::scoped_lock locked{g_versionLock};
  if (!g_bstrVersion) {
    CFileVersionInfo info;
    info.CreateFromModule(win::ThisModule());
    const auto part = [&](int index) { return std::to_wstring(info.GetFileVersionPart(index)); };
    com::Check(com::CopyOut(part(3) + L'.' + part(2) + L'.' + part(1) + L'.' + part(0), g_bstrVersion.Put()));
  }
  com::Bstr copy{SysAllocString(g_bstrVersion)};
  if (!copy) throw std::bad_alloc{};
  return copy;
}
