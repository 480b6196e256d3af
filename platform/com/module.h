#pragma once

#include <span>

#include "platform/com/object.h"
#include "platform/com/registrar.h"

namespace com {

// One row of a module's object map.
struct ClassEntry {
  const CLSID& clsid;
  ComPtr<IUnknown> (*create)(IUnknown* outer);
  HRESULT (*updateRegistry)(const Registrar& registrar, bool install);

  template <class T>
  static constexpr ClassEntry For(const CLSID& clsid) {
    return {clsid, &Object<T>::template Create<>, &T::UpdateRegistry};
  }
};

// An in-process server: what stands behind the exports of its DLL.
class Module {
 public:
  // `script` is the REGISTRY resource that describes the module itself.
  constexpr Module(const wchar_t* appId, UINT script, std::span<const ClassEntry> classes)
      : appId_{appId}, script_{script}, classes_{classes} {}

  HRESULT CanUnloadNow() const noexcept;
  HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** factory) const noexcept;
  HRESULT Register(RegistryScope scope) const noexcept;
  // Removes as much as it can, and reports the first failure.
  HRESULT Unregister(RegistryScope scope) const noexcept;

 private:
  Registrar MakeRegistrar(RegistryScope scope) const;

  const wchar_t* appId_;
  UINT script_;
  std::span<const ClassEntry> classes_;
};

}  // namespace com
