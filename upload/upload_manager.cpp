#include "upload/upload_manager.h"

#include "resource_ids.h"

HRESULT CUploadManager::UpdateRegistry(const com::Registrar& registrar, bool install) {
  return RunScript(registrar, IDR_UPLOAD_MANAGER, install);
}

HRESULT CUploadManager::OnDraw(const com::DrawInfo& info) { return DrawPlaceholder(info, L"ATL 8.0 : UploadManager"); }
