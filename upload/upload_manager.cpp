#include "upload/upload_manager.h"

#include "interface/resource_ids.h"
#include "upload/mime_types.h"
#include "upload/upload_item.h"

HRESULT CUploadManager::UpdateRegistry(const com::Registrar& registrar, bool install) {
  return RunScript(registrar, IDR_UPLOAD_MANAGER, install);
}

HRESULT CUploadManager::FinalConstruct() {
  for (const auto& [extension, type] : MimeTypeTable) m_mimeTypes.emplace(extension, type);
  engine_->GetReactor().Start(1);
  return S_OK;
}

void CUploadManager::FinalRelease() noexcept {
  DualControl::FinalRelease();
  engine_->GetEvents().UnadviseAll();
  UploadEngine::Shutdown(std::move(engine_));
}

// Upload is declared to return IUnknown, on which not every script engine can call a member. A late-bound caller is
// therefore given the item's IDispatch, which serves as an IUnknown too.
STDMETHODIMP CUploadManager::Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* arguments,
                                    VARIANT* result, EXCEPINFO* exception, UINT* badArgument) {
  const HRESULT answer = DualControl::Invoke(id, iid, locale, flags, arguments, result, exception, badArgument);
  if (SUCCEEDED(answer) && result && V_VT(result) == VT_UNKNOWN) VariantChangeType(result, result, 0, VT_DISPATCH);
  return answer;
}

STDMETHODIMP CUploadManager::Upload(IUnknown** item) {
  if (!item) return E_POINTER;
  *item = nullptr;
  return com::Guard([&] {
    const auto created = com::Object<CUploadItem>::Make();
    created->SetOwner(this, ++lastObjId_);
    return created->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(item));
  });
}

HRESULT CUploadManager::OnDraw(const com::DrawInfo& info) { return DrawPlaceholder(info, L"ATL 8.0 : UploadManager"); }
