#include "platform/com/type_library.h"

#include "platform/win/module.h"

// In oleaut32 since Windows Vista, but missing from MinGW's headers.
WINOLEAUTAPI RegisterTypeLibForUser(ITypeLib* library, OLECHAR* path, OLECHAR* helpFolder);
WINOLEAUTAPI UnRegisterTypeLibForUser(REFGUID id, WORD major, WORD minor, LCID locale, SYSKIND system);

namespace com {
namespace {

ComPtr<ITypeLib> LoadLibraryOf(const std::wstring& path) {
  ComPtr<ITypeLib> library;
  Check(LoadTypeLibEx(path.c_str(), REGKIND_NONE, &library));
  return library;
}

TLIBATTR OwnAttributes() {
  const ComPtr<ITypeLib> library = LoadLibraryOf(win::ModulePath(win::ThisModule()));
  TLIBATTR* borrowed = nullptr;
  Check(library->GetLibAttr(&borrowed));
  const TLIBATTR attributes = *borrowed;
  library->ReleaseTLibAttr(borrowed);
  return attributes;
}

bool IsRegistered(const TLIBATTR& library, RegistryScope scope) noexcept {
  wchar_t id[39];
  StringFromGUID2(library.guid, id, std::size(id));
  wchar_t path[MAX_PATH];
  swprintf(path, std::size(path), L"%ls\\TypeLib\\%ls\\%x.%x\\%lx\\%ls", kClassesKey, id, library.wMajorVerNum,
           library.wMinorVerNum, library.lcid, library.syskind == SYS_WIN64 ? L"win64" : L"win32");
  win::RegistryKey key;
  return RegOpenKeyExW(HiveOf(scope), path, 0, KEY_READ, key.Put()) != ERROR_FILE_NOT_FOUND;
}

}  // namespace

ComPtr<ITypeInfo> LoadTypeInfo(REFGUID guid) {
  ComPtr<ITypeInfo> info;
  Check(LoadLibraryOf(win::ModulePath(win::ThisModule()))->GetTypeInfoOfGuid(guid, &info));
  return info;
}

HRESULT RegisterTypeLibrary(RegistryScope scope) noexcept {
  return Guard([&] {
    std::wstring path = win::ModulePath(win::ThisModule());
    const ComPtr<ITypeLib> library = LoadLibraryOf(path);
    return scope == RegistryScope::User ? RegisterTypeLibForUser(library.Get(), path.data(), nullptr)
                                        : RegisterTypeLib(library.Get(), path.data(), nullptr);
  });
}

HRESULT UnregisterTypeLibrary(RegistryScope scope) noexcept {
  return Guard([&] {
    const TLIBATTR own = OwnAttributes();
    const auto unregister = scope == RegistryScope::User ? UnRegisterTypeLibForUser : UnRegisterTypeLib;
    const HRESULT result = unregister(own.guid, own.wMajorVerNum, own.wMinorVerNum, own.lcid, own.syskind);
    // The system gives the same error for a library that it may not remove and for one that is not there.
    return IsRegistered(own, scope) ? result : S_OK;
  });
}

}  // namespace com
