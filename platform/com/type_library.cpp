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
    Bstr path;
    if (FAILED(QueryPathOfRegTypeLib(own.guid, own.wMajorVerNum, own.wMinorVerNum, own.lcid, path.Put()))) return S_OK;
    const auto unregister = scope == RegistryScope::User ? UnRegisterTypeLibForUser : UnRegisterTypeLib;
    return unregister(own.guid, own.wMajorVerNum, own.wMinorVerNum, own.lcid, own.syskind);
  });
}

}  // namespace com
