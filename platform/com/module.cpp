#include "platform/com/module.h"

#include "platform/com/type_library.h"
#include "platform/win/module.h"

namespace com {
namespace {

class ClassFactory : public ObjectRoot, public IClassFactory {
 public:
  explicit ClassFactory(const ClassEntry& entry) : entry_{entry} {}

  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer && iid != IID_IUnknown) return CLASS_E_NOAGGREGATION;
    return Guard([&] { return entry_.create(outer)->QueryInterface(iid, object); });
  }

  STDMETHODIMP LockServer(BOOL lock) override {
    lock ? ModuleLock::Acquire() : ModuleLock::Release();
    return S_OK;
  }

 protected:
  IUnknown* FindInterface(REFIID iid) noexcept override { return Offer<IClassFactory>(iid, this); }

 private:
  const ClassEntry& entry_;
};

}  // namespace

HRESULT Module::CanUnloadNow() const noexcept { return ModuleLock::IsHeld() ? S_FALSE : S_OK; }

HRESULT Module::GetClassObject(REFCLSID clsid, REFIID iid, void** factory) const noexcept {
  if (!factory) return E_POINTER;
  *factory = nullptr;
  for (const ClassEntry& entry : classes_) {
    if (entry.clsid == clsid)
      return Guard([&] { return Object<ClassFactory>::Make(entry)->QueryInterface(iid, factory); });
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT Module::Register(RegistryScope scope) const noexcept {
  return Guard([&] {
    const Registrar registrar = MakeRegistrar(scope);
    Check(registrar.RunResource(script_, true));
    Check(RegisterTypeLibrary(scope));
    for (const ClassEntry& entry : classes_) Check(entry.updateRegistry(registrar, true));
  });
}

HRESULT Module::Unregister(RegistryScope scope) const noexcept {
  return Guard([&] {
    const Registrar registrar = MakeRegistrar(scope);
    HRESULT first = S_OK;
    const auto note = [&](HRESULT result) { first = FAILED(first) ? first : result; };
    for (const ClassEntry& entry : classes_) note(entry.updateRegistry(registrar, false));
    note(UnregisterTypeLibrary(scope));
    note(registrar.RunResource(script_, false));
    return first;
  });
}

Registrar Module::MakeRegistrar(RegistryScope scope) const {
  return Registrar{scope}.With(L"MODULE", win::ModulePath(win::ThisModule())).With(L"APPID", appId_);
}

}  // namespace com
