#include "upload/upload_item.h"

#include "resource_ids.h"

HRESULT CUploadItem::UpdateRegistry(const com::Registrar& registrar, bool install) {
  return RunScript(registrar, IDR_UPLOAD_ITEM, install);
}

HRESULT CUploadItem::OnDraw(const com::DrawInfo& info) { return DrawPlaceholder(info, L"ATL 8.0 : UploadItem"); }
