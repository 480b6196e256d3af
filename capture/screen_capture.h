#pragma once

#include <optional>
#include <string>

#include "interface/zarn_file_control.h"
#include "platform/com/connection_point.h"
#include "platform/com/control.h"

// The ScreenCapture control: runs one modal capture for each call, and remembers what the last one saved.
class CScreenCapture : public com::DualControl<IScreenCapture> {
 public:
  CScreenCapture() : DualControl{CLSID_ScreenCapture} {}

  static HRESULT UpdateRegistry(const com::Registrar& registrar, bool install);

  // IScreenCapture
  STDMETHODIMP DoScreenCapture(BSTR targetPath, LONG* result) override;
  STDMETHODIMP getVersion(BSTR* version) override;
  STDMETHODIMP getTargetPath(BSTR* path) override;
  STDMETHODIMP getIsSkeletonize(VARIANT_BOOL* reduced) override;

 protected:
  IConnectionPoint& Events() noexcept override { return events_; }
  HRESULT OnDraw(const com::DrawInfo& info) override;

 private:
  // The event interface has no members, but containers expect to be able to connect to it.
  using CProxy_IScreenCaptureEvents = com::ConnectionPoint;

  CProxy_IScreenCaptureEvents events_{*this, DIID__IScreenCaptureEvents};
  std::optional<std::wstring> targetPath_;
  bool skeletonized_ = false;
};
