#include "platform/com/registrar.h"

#include <vector>

#include "platform/com/guard.h"
#include "platform/win/handle.h"
#include "platform/win/module.h"

namespace com {
namespace {

enum class Removal { WhenUnused, Never, Forced };

struct Key {
  std::wstring name;
  Removal removal = Removal::WhenUnused;
  std::vector<std::pair<std::wstring, std::wstring>> values;  // The default value has the empty name.
  std::vector<Key> children;
};

// Replacements are made in names that have already been cut out, so a quote or a brace in a path is only text.
class ScriptParser {
 public:
  ScriptParser(std::wstring_view script, const Registrar::Replacements& replacements)
      : rest_{script}, replacements_{replacements} {}

  Key Parse() {
    Key root;
    do {
      Require(Accept(L"HKCR") && Accept(L"{"));
      ParseBlock(root);
    } while (!NextWord().empty());
    return root;
  }

 private:
  static constexpr wchar_t kSpace[] = L" \t\r\n";

  static void Require(bool wellFormed) {
    if (!wellFormed) throw Error{E_INVALIDARG};
  }

  void ParseBlock(Key& parent) {
    while (!Accept(L"}")) {
      if (Accept(L"val")) {
        std::wstring name = TakeName();
        Require(Accept(L"="));
        parent.values.emplace_back(std::move(name), TakeData());
      } else {
        parent.children.push_back(ParseKey());
      }
    }
  }

  Key ParseKey() {
    Key key;
    key.removal = Accept(L"NoRemove") ? Removal::Never : Accept(L"ForceRemove") ? Removal::Forced : Removal::WhenUnused;
    key.name = TakeName();
    Require(!key.name.empty());  // The empty name would mean the parent, and ForceRemove would wipe that.
    if (Accept(L"=")) key.values.emplace_back(L"", TakeData());
    if (Accept(L"{")) ParseBlock(key);
    return key;
  }

  std::wstring_view NextWord() {
    rest_.remove_prefix(std::min(rest_.find_first_not_of(kSpace), rest_.size()));
    return rest_.substr(0, rest_.find_first_of(kSpace));
  }

  bool Accept(std::wstring_view word) {
    if (NextWord() != word) return false;
    rest_.remove_prefix(word.size());
    return true;
  }

  std::wstring TakeData() {
    Require(Accept(L"s"));
    return TakeName();
  }

  std::wstring TakeName() {
    const std::wstring_view word = NextWord();
    Require(!word.empty() && word != L"{" && word != L"}" && word != L"=");
    if (word.front() == L'\'') return Expand(TakeQuoted());
    rest_.remove_prefix(word.size());
    return Expand(word);
  }

  std::wstring TakeQuoted() {
    for (std::wstring text;; text += L'\'') {
      const size_t close = rest_.find(L'\'', 1);
      Require(close != rest_.npos);
      text += rest_.substr(1, close - 1);
      rest_.remove_prefix(close + 1);
      if (!rest_.starts_with(L'\'')) return text;
    }
  }

  std::wstring Expand(std::wstring_view text) const {
    std::wstring expanded;
    for (size_t open; (open = text.find(L'%')) != text.npos;) {
      const size_t close = text.find(L'%', open + 1);
      Require(close != text.npos);
      const std::wstring_view name = text.substr(open + 1, close - open - 1);
      const auto replacement = replacements_.find(name);
      Require(name.empty() || replacement != replacements_.end());
      expanded.append(text.substr(0, open)).append(name.empty() ? L"%" : replacement->second);
      text.remove_prefix(close + 1);
    }
    return expanded.append(text);
  }

  std::wstring_view rest_;
  const Registrar::Replacements& replacements_;
};

void CheckStatus(LSTATUS status) { Check(HRESULT_FROM_WIN32(status)); }

void CheckRemoved(LSTATUS status) {
  if (status != ERROR_FILE_NOT_FOUND) CheckStatus(status);
}

bool HasSubkeys(HKEY key) {
  DWORD count = 0;
  CheckStatus(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr));
  return count > 0;
}

// Through a handle of its own: RegDeleteTree wants the right to delete, which is not ours to ask of the parent.
void RemoveTree(HKEY parent, const Key& key) {
  win::RegistryKey handle;
  CheckRemoved(RegOpenKeyExW(parent, key.name.c_str(), 0, DELETE | KEY_READ | KEY_WRITE, handle.Put()));
  if (!handle) return;
  CheckRemoved(RegDeleteTreeW(handle, nullptr));
  CheckRemoved(RegDeleteKeyW(parent, key.name.c_str()));
}

void Write(HKEY parent, const Key& key) {
  if (key.removal == Removal::Forced) RemoveTree(parent, key);
  win::RegistryKey handle;
  CheckStatus(
      RegCreateKeyExW(parent, key.name.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, handle.Put(), nullptr));
  for (const auto& [name, data] : key.values) {
    CheckStatus(RegSetValueExW(handle, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                               static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))));
  }
  for (const Key& child : key.children) Write(handle, child);
}

void Remove(HKEY parent, const Key& key) {
  if (key.removal == Removal::Forced) return RemoveTree(parent, key);
  win::RegistryKey handle;
  CheckRemoved(RegOpenKeyExW(parent, key.name.c_str(), 0, KEY_READ | KEY_WRITE, handle.Put()));
  if (!handle) return;
  for (const Key& child : key.children) Remove(handle, child);
  if (key.removal == Removal::WhenUnused && !HasSubkeys(handle))
    return CheckRemoved(RegDeleteKeyW(parent, key.name.c_str()));
  for (const auto& [name, data] : key.values) {
    if (!name.empty()) CheckRemoved(RegDeleteValueW(handle, name.c_str()));
  }
}

}  // namespace

Registrar Registrar::With(std::wstring name, std::wstring text) const {
  Registrar extended = *this;
  extended.replacements_.insert_or_assign(std::move(name), std::move(text));
  return extended;
}

HRESULT Registrar::Run(std::wstring_view script, bool install) const noexcept {
  return Guard([&] {
    Key root = ScriptParser{script, replacements_}.Parse();
    root.name = kClassesKey;
    root.removal = Removal::Never;
    (install ? Write : Remove)(HiveOf(scope_), root);
  });
}

HRESULT Registrar::RunResource(UINT id, bool install) const noexcept {
  const std::string_view script = win::ResourceBytes(win::ThisModule(), L"REGISTRY", MAKEINTRESOURCEW(id));
  if (script.empty()) return HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND);
  return Guard([&] { return Run(std::wstring{script.begin(), script.end()}, install); });
}

}  // namespace com
