#pragma once

#include <map>
#include <string>

#include "platform/com/control.h"
#include "upload/upload_engine.h"

// The UploadManager control: makes upload items, runs their connections on its one worker thread, and tells the host
// when one has finished. Each item holds the manager; the manager holds none of them.
class CUploadManager : public com::DualControl<IUploadManager> {
 public:
  CUploadManager() : DualControl{CLSID_UploadManager} {}

  static HRESULT UpdateRegistry(const com::Registrar& registrar, bool install);

  HRESULT FinalConstruct() override;
  // Connections that are still open end here, and fire nothing.
  void FinalRelease() noexcept override;

  // IUploadManager
  STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                      EXCEPINFO* exception, UINT* badArgument) override;
  STDMETHODIMP Upload(IUnknown** item) override;

  UploadEngine& GetEngine() const noexcept { return *engine_; }
  const std::map<std::string, std::string>& GetMimeTypes() const noexcept { return m_mimeTypes; }

 protected:
  IConnectionPoint& Events() noexcept override { return engine_->GetEvents(); }
  HRESULT OnDraw(const com::DrawInfo& info) override;

 private:
  std::unique_ptr<UploadEngine> engine_ = std::make_unique<UploadEngine>(*this);
  LONG lastObjId_ = 0;
  std::map<std::string, std::string> m_mimeTypes;
};
