#include "capture/screen_capture.h"

#include "capture/dialog/catch_screen_dlg.h"
#include "capture/file_version_info.h"
#include "interface/resource_ids.h"

HRESULT CScreenCapture::UpdateRegistry(const com::Registrar& registrar, bool install) {
  return RunScript(registrar, IDR_SCREEN_CAPTURE, install);
}

HRESULT CScreenCapture::OnDraw(const com::DrawInfo& info) { return DrawPlaceholder(info, L"ATL 8.0 : ScreenCapture"); }

// Hosts pass a target path, but pictures go where the user says or to the default folder.
STDMETHODIMP CScreenCapture::DoScreenCapture(BSTR, LONG* result) {
  if (!result) return E_POINTER;
  // The host's windows are served during the capture, and one of them may drop the last reference.
  const ComPtr<IScreenCapture> self = this;
  return com::Guard([&] {
    CCatchScreenDlg dialog;
    dialog.DoModal(GetActiveWindow());

    const CaptureResult ending = dialog.GetResult();
    const bool saving = ending == CaptureResult::SavedAs || ending == CaptureResult::Finished;
    if (saving) targetPath_ = dialog.GetSavedPath();
    skeletonized_ = saving && dialog.IsThumbnailReduced();
    *result = static_cast<LONG>(ending);
  });
}

STDMETHODIMP CScreenCapture::getVersion(BSTR* version) {
  if (!version) return E_POINTER;
  *version = nullptr;
  return com::Guard([&] { *version = GetFileVersionString().Detach(); });
}

STDMETHODIMP CScreenCapture::getTargetPath(BSTR* path) { return com::CopyOut(targetPath_, path); }

STDMETHODIMP CScreenCapture::getIsSkeletonize(VARIANT_BOOL* reduced) {
  return com::CopyOut(skeletonized_ ? VARIANT_TRUE : VARIANT_FALSE, reduced);
}
