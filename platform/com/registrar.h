#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <string_view>

namespace com {

// Whose classes key stands behind HKCR.
enum class RegistryScope { Machine, User };

// A scope's own classes key. HKEY_CLASSES_ROOT merges both scopes, and a write to it lands in whichever has the key.
inline HKEY HiveOf(RegistryScope scope) noexcept {
  return scope == RegistryScope::User ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}
inline constexpr wchar_t kClassesKey[] = L"Software\\Classes";

// Writes or removes the keys that a registry script describes:
//
//   script = { "HKCR" block }
//   block  = "{" { "val" name value | [ "NoRemove" | "ForceRemove" ] name [ value ] [ block ] } "}"
//   value  = "=" "s" name
//
// Words are separated by white space. A name may stand in single quotes, where '' is one quote, and may hold %NAME%
// replacements, where %% is one percent sign. Removal spares a NoRemove key, and a plain key in which others have put
// subkeys; a ForceRemove key goes with all that is in it, also before it is written.
class Registrar {
 public:
  using Replacements = std::map<std::wstring, std::wstring, std::less<>>;

  explicit Registrar(RegistryScope scope) : scope_{scope} {}

  // A registrar with one more replacement.
  Registrar With(std::wstring name, std::wstring text) const;

  // A malformed script gives E_INVALIDARG and changes nothing.
  HRESULT Run(std::wstring_view script, bool install) const noexcept;
  // Runs an ASCII script from this module's "REGISTRY" resources.
  HRESULT RunResource(UINT id, bool install) const noexcept;

 private:
  RegistryScope scope_;
  Replacements replacements_;
};

}  // namespace com
