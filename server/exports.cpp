#include "capture/screen_capture.h"
#include "interface/resource_ids.h"
#include "platform/com/module.h"
#include "upload/upload_item.h"
#include "upload/upload_manager.h"

namespace {

constexpr com::ClassEntry kObjectMap[] = {
    com::ClassEntry::For<CScreenCapture>(CLSID_ScreenCapture),
    com::ClassEntry::For<CUploadItem>(CLSID_UploadItem),
    com::ClassEntry::For<CUploadManager>(CLSID_UploadManager),
};

class CZarnFileControlModule : public com::Module {
 public:
  constexpr CZarnFileControlModule() : Module{L"{C6820824-D0BB-4061-8720-450B4DA74B15}", IDR_MODULE, kObjectMap} {}
};

constexpr CZarnFileControlModule kModule;

}  // namespace

STDAPI DllCanUnloadNow() { return kModule.CanUnloadNow(); }

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** factory) {
  return kModule.GetClassObject(clsid, iid, factory);
}

STDAPI DllRegisterServer() { return kModule.Register(com::RegistryScope::Machine); }

STDAPI DllUnregisterServer() { return kModule.Unregister(com::RegistryScope::Machine); }

// regsvr32 /n /i:user registers for the current user alone.
STDAPI DllInstall(BOOL install, const wchar_t* commandLine) {
  const bool perUser = commandLine && _wcsicmp(commandLine, L"user") == 0;
  const auto scope = perUser ? com::RegistryScope::User : com::RegistryScope::Machine;
  if (!install) return kModule.Unregister(scope);
  const HRESULT result = kModule.Register(scope);
  if (FAILED(result)) kModule.Unregister(scope);
  return result;
}
