#include "capture/screen_capture.h"

#include "capture/file_version_info.h"
#include "resource_ids.h"

HRESULT CScreenCapture::UpdateRegistry(const com::Registrar& registrar, bool install) {
  return RunScript(registrar, IDR_SCREEN_CAPTURE, install);
}

HRESULT CScreenCapture::OnDraw(const com::DrawInfo& info) { return DrawPlaceholder(info, L"ATL 8.0 : ScreenCapture"); }

STDMETHODIMP CScreenCapture::DoScreenCapture(BSTR, LONG*) { return E_NOTIMPL; }

STDMETHODIMP CScreenCapture::getVersion(BSTR* version) {
  if (!version) return E_POINTER;
  *version = nullptr;
  return com::Guard([&] { *version = GetFileVersionString().Detach(); });
}

STDMETHODIMP CScreenCapture::getTargetPath(BSTR* path) { return com::CopyOut(targetPath_, path); }

STDMETHODIMP CScreenCapture::getIsSkeletonize(VARIANT_BOOL* reduced) {
  return com::CopyOut(skeletonized_ ? VARIANT_TRUE : VARIANT_FALSE, reduced);
}
