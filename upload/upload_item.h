#pragma once

#include "platform/com/connection_point.h"
#include "platform/com/control.h"
#include "zarn_file_control.h"

// The UploadItem control: sends one file to a web server.
class CUploadItem : public com::DualControl<IUploadItem> {
 public:
  CUploadItem() : DualControl{CLSID_UploadItem} {}

  static HRESULT UpdateRegistry(const com::Registrar& registrar, bool install);

  // IUploadItem
  STDMETHODIMP Start(BSTR, BSTR) override { return E_NOTIMPL; }
  STDMETHODIMP get_FilePath(BSTR*) override { return E_NOTIMPL; }
  STDMETHODIMP put_FilePath(BSTR) override { return E_NOTIMPL; }
  STDMETHODIMP get_ReqURI(BSTR*) override { return E_NOTIMPL; }
  STDMETHODIMP put_ReqURI(BSTR) override { return E_NOTIMPL; }
  STDMETHODIMP get_CurrentSize(LONG*) override { return E_NOTIMPL; }
  STDMETHODIMP get_HttpReault(BSTR*) override { return E_NOTIMPL; }
  STDMETHODIMP StartWithoutDialog(BSTR, BSTR, BSTR) override { return E_NOTIMPL; }
  STDMETHODIMP get_ObjID(LONG*) override { return E_NOTIMPL; }
  STDMETHODIMP get_ContentLength(LONG*) override { return E_NOTIMPL; }

 protected:
  IConnectionPoint& Events() noexcept override { return events_; }
  HRESULT OnDraw(const com::DrawInfo& info) override;

 private:
  // Hosts can connect, but an item fires nothing: its manager reports for it.
  using CProxy_IUploadItemEvents = com::ConnectionPoint;

  CProxy_IUploadItemEvents events_{*this, DIID__IUploadItemEvents};
};
