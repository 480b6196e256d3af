// The type library in this module's resources, and the IDispatch that it drives.
#pragma once

#include "platform/com/guard.h"
#include "platform/com/registrar.h"
#include "platform/com/values.h"

namespace com {

// Read from the module's own file, so it is this build's library whatever the registry says.
ComPtr<ITypeInfo> LoadTypeInfo(REFGUID guid);

HRESULT RegisterTypeLibrary(RegistryScope scope) noexcept;
// Succeeds also if the library was not registered in that scope.
HRESULT UnregisterTypeLibrary(RegistryScope scope) noexcept;

// Implements the IDispatch half of a dual interface by calling its other half.
template <class Interface>
class Dual : public Interface {
 public:
  STDMETHODIMP GetTypeInfoCount(UINT* count) override { return CopyOut(1, count); }

  STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
    if (!info) return E_POINTER;
    *info = nullptr;
    return index == 0 ? Guard([&] { return CopyOut(Info(), info); }) : DISP_E_BADINDEX;
  }

  STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    return Guard([&] { return Info()->GetIDsOfNames(names, count, ids); });
  }

  STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                      EXCEPINFO* exception, UINT* badArgument) override {
    if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    // A member that runs a message loop lets the host drop its last reference in the middle of the call.
    const ComPtr<Interface> self = this;
    return Guard([&] { return Info()->Invoke(self.Get(), id, flags, arguments, result, exception, badArgument); });
  }

 private:
  // Cached by the object: a static would have to be released under the loader lock.
  ITypeInfo* Info() {
    if (!info_) info_ = LoadTypeInfo(__uuidof(Interface));
    return info_.Get();
  }

  ComPtr<ITypeInfo> info_;
};

}  // namespace com
