// The control's face: its size, drawing it, and its picture as data.
#include "platform/com/control.h"

#include "platform/win/gdi.h"

namespace com {
namespace {

constexpr int kHimetricPerInch = 2540;

// The control is opaque and rectangular, so its opaque part is all of its content.
bool IsContent(DWORD aspect) { return aspect == DVASPECT_CONTENT || aspect == DVASPECT_OPAQUE; }

SIZE HimetricToPixels(SIZEL extent) {
  const win::WindowDC screen{nullptr};
  return {MulDiv(extent.cx, GetDeviceCaps(screen, LOGPIXELSX), kHimetricPerInch),
          MulDiv(extent.cy, GetDeviceCaps(screen, LOGPIXELSY), kHimetricPerInch)};
}

}  // namespace

HRESULT Control::DrawPlaceholder(const DrawInfo& info, std::wstring_view label) {
  const auto& [left, top, right, bottom] = info.bounds;
  const win::SavedState saved{info.dc};
  IntersectClipRect(info.dc, left, top, right, bottom);
  Rectangle(info.dc, left, top, right, bottom);
  SetTextAlign(info.dc, TA_CENTER | TA_BASELINE);
  TextOutW(info.dc, (left + right) / 2, (top + bottom) / 2, label.data(), static_cast<int>(label.size()));
  return S_OK;
}

STDMETHODIMP Control::SetExtent(DWORD aspect, SIZEL* extent) {
  if (!extent) return E_POINTER;
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (extent->cx == extent_.cx && extent->cy == extent_.cy) return S_OK;
  extent_ = *extent;
  dirty_ = true;

  const ComPtr<IDataObject> self = this;
  if (dataSinks_) dataSinks_->SendOnDataChange(this, 0, 0);
  NotifyViewChange();
  return S_OK;
}

void Control::NotifyViewChange() noexcept {
  const auto sink = view_.sink;
  if (view_.flags & ADVF_ONLYONCE) view_ = {};
  if (sink) sink->OnViewChange(DVASPECT_CONTENT, -1);
}

STDMETHODIMP Control::GetExtent(DWORD aspect, SIZEL* extent) {
  return IsContent(aspect) ? CopyOut(extent_, extent) : DV_E_DVASPECT;
}

STDMETHODIMP Control::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds, LPCRECTL,
                           BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) {
  if (!IsContent(aspect)) return DV_E_DVASPECT;
  // Only an active control knows where it is without being told.
  if (!dc || (!bounds && activation_ == Activation::Inactive)) return E_INVALIDARG;
  const RECT rect = bounds ? RECT{bounds->left, bounds->top, bounds->right, bounds->bottom} : position_;
  return Guard([&] { return OnDraw({dc, rect}); });
}

STDMETHODIMP Control::SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) {
  view_ = {sink, aspects, flags};
  if (flags & ADVF_PRIMEFIRST) NotifyViewChange();
  return S_OK;
}

STDMETHODIMP Control::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) {
  // Each of the three is optional.
  CopyOut(view_.aspects, aspects);
  CopyOut(view_.flags, flags);
  CopyOut(view_.sink.Get(), sink);
  return S_OK;
}

STDMETHODIMP Control::GetRect(DWORD aspect, RECTL* rect) {
  return IsContent(aspect) ? CopyOut({0, 0, extent_.cx, extent_.cy}, rect) : DV_E_DVASPECT;
}

STDMETHODIMP Control::GetViewStatus(DWORD* status) {
  return CopyOut(VIEWSTATUS_OPAQUE | VIEWSTATUS_SOLIDBKGND, status);
}

STDMETHODIMP Control::QueryHitPoint(DWORD aspect, LPCRECT bounds, POINT point, LONG closeHint, DWORD* hit) {
  const RECT pixel{point.x, point.y, point.x + 1, point.y + 1};
  return QueryHitRect(aspect, bounds, &pixel, closeHint, hit);
}

STDMETHODIMP Control::QueryHitRect(DWORD aspect, LPCRECT bounds, LPCRECT rect, LONG, DWORD* hit) {
  if (!bounds || !rect) return E_POINTER;
  if (!IsContent(aspect)) return E_FAIL;
  RECT common;
  return CopyOut(IntersectRect(&common, bounds, rect) ? HITRESULT_HIT : HITRESULT_OUTSIDE, hit);
}

STDMETHODIMP Control::QueryGetData(FORMATETC* format) {
  if (!format) return E_POINTER;
  if (format->cfFormat != CF_METAFILEPICT) return DV_E_FORMATETC;
  if (format->dwAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  return format->tymed & TYMED_MFPICT ? S_OK : DV_E_TYMED;
}

STDMETHODIMP Control::GetData(FORMATETC* format, STGMEDIUM* medium) {
  if (!medium) return E_POINTER;
  *medium = {};
  if (const HRESULT offered = QueryGetData(format); FAILED(offered)) return offered;

  const SIZE size = HimetricToPixels(extent_);
  const HDC recorder = CreateMetaFileW(nullptr);
  SetWindowOrgEx(recorder, 0, 0, nullptr);
  SetWindowExtEx(recorder, size.cx, size.cy, nullptr);
  const HRESULT drawn = Guard([&] { return OnDraw({recorder, {0, 0, size.cx, size.cy}}); });
  win::Unique<HMETAFILE, DeleteMetaFile> metafile{CloseMetaFile(recorder)};
  if (FAILED(drawn)) return drawn;

  win::GlobalMemory memory{GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT))};
  if (!metafile || !memory) return STG_E_MEDIUMFULL;
  *static_cast<METAFILEPICT*>(GlobalLock(memory)) = {MM_ANISOTROPIC, extent_.cx, extent_.cy, metafile.Detach()};
  GlobalUnlock(memory);
  medium->tymed = TYMED_MFPICT;
  medium->hMetaFilePict = memory.Detach();
  return S_OK;
}

STDMETHODIMP Control::DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* cookie) {
  if (!format || !sink || !cookie) return E_POINTER;
  const HRESULT created = dataSinks_ ? S_OK : CreateDataAdviseHolder(&dataSinks_);
  return FAILED(created) ? created : dataSinks_->Advise(this, format, flags, sink, cookie);
}

STDMETHODIMP Control::DUnadvise(DWORD cookie) { return dataSinks_ ? dataSinks_->Unadvise(cookie) : OLE_E_NOCONNECTION; }

STDMETHODIMP Control::EnumDAdvise(IEnumSTATDATA** sinks) {
  if (!sinks) return E_POINTER;
  return dataSinks_ ? dataSinks_->EnumAdvise(sinks) : CopyOut(nullptr, sinks);
}

}  // namespace com
