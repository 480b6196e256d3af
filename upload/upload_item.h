#pragma once

#include "upload/data_handler.h"
#include "upload/upload_manager.h"

// The UploadItem control: sends one file to a web server. A start only begins the connection, which then runs on the
// manager's worker, independent of the item and of its other starts.
class CUploadItem : public com::DualControl<IUploadItem> {
 public:
  CUploadItem() : DualControl{CLSID_UploadItem} {}

  static HRESULT UpdateRegistry(const com::Registrar& registrar, bool install);

  // IUploadItem. A start answers S_FALSE if nothing was started, except that a cancelled dialog is S_OK.
  STDMETHODIMP Start(BSTR host, BSTR requestUri) override;
  STDMETHODIMP get_FilePath(BSTR* path) override;
  STDMETHODIMP put_FilePath(BSTR) override { return S_OK; }
  STDMETHODIMP get_ReqURI(BSTR* uri) override { return com::CopyOut(requestUri_, uri); }
  STDMETHODIMP put_ReqURI(BSTR uri) override;
  STDMETHODIMP get_CurrentSize(LONG* size) override { return com::CopyOut(progress_->GetCurrentSize(), size); }
  STDMETHODIMP get_HttpReault(BSTR* response) override;
  STDMETHODIMP StartWithoutDialog(BSTR host, BSTR path, BSTR requestUri) override;
  STDMETHODIMP get_ObjID(LONG* id) override { return com::CopyOut(objId_, id); }
  STDMETHODIMP get_ContentLength(LONG* length) override { return com::CopyOut(contentLength_, length); }

  void SetOwner(CUploadManager* owner, LONG objId) noexcept;

  // For the data handler of an item that has an owner.
  UploadEngine& GetEngine() const noexcept { return owner_->GetEngine(); }
  const std::shared_ptr<UploadProgress>& GetProgress() const noexcept { return progress_; }
  LONG GetObjId() const noexcept { return objId_; }

 protected:
  IConnectionPoint& Events() noexcept override { return events_; }
  HRESULT OnDraw(const com::DrawInfo& info) override;

 private:
  // Hosts can connect, but an item fires nothing: its manager reports for it.
  using CProxy_IUploadItemEvents = com::ConnectionPoint;

  void StoreTarget(BSTR host, BSTR requestUri);
  HRESULT BeginUpload(const std::wstring& path);

  // The request. `filename` is the path as it goes on the wire.
  bool PrepareUpload(const std::wstring& path, CDataHandler& handler);
  static UploadFile OpenUploadFile(const std::wstring& path, int64_t& size);
  static std::string MakeBoundary();
  std::string GetMimeType(const std::string& extension) const;
  std::optional<std::string> BuildRequestHead(const std::string& boundary, int64_t fileSize,
                                              const std::string& filename, const std::string& mimeType);
  static std::string BuildPartHead(const std::string& boundary, const std::string& filename,
                                   const std::string& mimeType);

  CProxy_IUploadItemEvents events_{*this, DIID__IUploadItemEvents};
  ComPtr<CUploadManager> owner_;
  const std::shared_ptr<UploadProgress> progress_ = std::make_shared<UploadProgress>();
  LONG contentLength_ = 0;
  LONG objId_ = 0;
  std::wstring requestUri_;
  std::wstring host_;
};
