#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "platform/com/values.h"

// The version resource of a file: its fixed block, and the standard strings in the translation that suits the user.
class CFileVersionInfo {
 public:
  enum class Key {
    CompanyName,
    FileDescription,
    FileVersion,
    InternalName,
    LegalCopyright,
    OriginalFileName,
    ProductName,
    ProductVersion,
    Comments,
    LegalTrademarks,
    PrivateBuild,
    SpecialBuild,
    Count
  };

  virtual ~CFileVersionInfo() = default;
  virtual void Reset();

  // False if the file has no version resource or cannot be read.
  bool Create(const wchar_t* path);
  bool CreateFromModule(HMODULE module);

  // 3 is the major version, 2 the minor, 1 the build and 0 the revision; any other index gives 0.
  WORD GetFileVersionPart(int index) const;
  // Empty if the resource lacks the key.
  const std::wstring& GetString(Key key) const { return strings_[static_cast<size_t>(key)]; }

  // Looks for the language among the translations, and with `primaryOnly` then for any of the same primary language.
  static bool FindTranslation(const DWORD* list, UINT byteLength, WORD language, DWORD* found, bool primaryOnly);

 private:
  void ReadStrings(const void* block);

  VS_FIXEDFILEINFO fixedInfo_{};
  std::array<std::wstring, static_cast<size_t>(Key::Count)> strings_;
};

// This module's version as "major.minor.build.revision".
com::Bstr GetFileVersionString();
