#pragma once

#include "platform/com/connection_point.h"
#include "platform/com/control.h"
#include "zarn_file_control.h"

// The UploadManager control: makes upload items and tells the host when one has finished.
class CUploadManager : public com::DualControl<IUploadManager> {
 public:
  CUploadManager() : DualControl{CLSID_UploadManager} {}

  static HRESULT UpdateRegistry(const com::Registrar& registrar, bool install);

  // IUploadManager
  STDMETHODIMP Upload(IUnknown**) override { return E_NOTIMPL; }

 protected:
  IConnectionPoint& Events() noexcept override { return events_; }
  HRESULT OnDraw(const com::DrawInfo& info) override;

 private:
  com::ConnectionPoint events_{*this, DIID__IUploadManagerEvents};
};
