// The control's identity, its site and its events.
#include "platform/com/control.h"

#include "platform/com/enumerator.h"

namespace com {

IUnknown* Control::FindInterface(REFIID iid) noexcept {
  for (IUnknown* const face : {
           Offer<IPersistStreamInit, IPersist>(iid, this),
           Offer<IOleControl>(iid, this),
           Offer<IOleObject>(iid, this),
           Offer<IOleInPlaceActiveObject>(iid, this),
           Offer<IViewObjectEx, IViewObject2, IViewObject>(iid, this),
           Offer<IOleInPlaceObjectWindowless, IOleInPlaceObject, IOleWindow>(iid, this),
           Offer<ISupportErrorInfo>(iid, this),
           Offer<IConnectionPointContainer>(iid, this),
           Offer<IPersistStorage>(iid, this),
           Offer<ISpecifyPropertyPages>(iid, this),
           Offer<IQuickActivate>(iid, this),
           Offer<IDataObject>(iid, this),
           Offer<IProvideClassInfo2, IProvideClassInfo>(iid, this),
       }) {
    if (face) return face;
  }
  return nullptr;
}

// A container that never closed the control must not be left with a window whose procedure is about to be unloaded.
// Its site may be gone by now, and hears nothing of this.
void Control::FinalRelease() noexcept {
  activation_ = Activation::Inactive;
  window_.Reset();
}

HRESULT Control::RunScript(const Registrar& registrar, UINT script, bool install) noexcept {
  return Guard([&] { return registrar.With(L"OLEMISC", std::to_wstring(kMiscStatus)).RunResource(script, install); });
}

STDMETHODIMP Control::SetClientSite(IOleClientSite* site) {
  const ComPtr<IOleObject> self = this;
  if (site != clientSite_.Get()) InPlaceDeactivate();
  clientSite_ = site;
  return S_OK;
}

STDMETHODIMP Control::Close(DWORD saveOption) {
  const ComPtr<IOleObject> self = this;
  InPlaceDeactivate();
  if (const auto site = clientSite_; site && dirty_ && saveOption != OLECLOSE_NOSAVE) site->SaveObject();
  if (dataSinks_) dataSinks_->SendOnDataChange(this, 0, ADVF_DATAONSTOP);
  if (oleSinks_) oleSinks_->SendOnClose();
  view_ = {};
  return S_OK;
}

STDMETHODIMP Control::EnumVerbs(IEnumOLEVERB** verbs) { return verbs ? OleRegEnumVerbs(clsid_, verbs) : E_POINTER; }

STDMETHODIMP Control::GetUserType(DWORD form, LPOLESTR* type) {
  return type ? OleRegGetUserType(clsid_, form, type) : E_POINTER;
}

STDMETHODIMP Control::Advise(IAdviseSink* sink, DWORD* cookie) {
  if (!sink || !cookie) return E_POINTER;
  const HRESULT created = oleSinks_ ? S_OK : CreateOleAdviseHolder(&oleSinks_);
  return FAILED(created) ? created : oleSinks_->Advise(sink, cookie);
}

STDMETHODIMP Control::Unadvise(DWORD cookie) { return oleSinks_ ? oleSinks_->Unadvise(cookie) : OLE_E_NOCONNECTION; }

STDMETHODIMP Control::EnumAdvise(IEnumSTATDATA** sinks) {
  if (!sinks) return E_POINTER;
  return oleSinks_ ? oleSinks_->EnumAdvise(sinks) : CopyOut(nullptr, sinks);
}

STDMETHODIMP Control::QuickActivate(QACONTAINER* container, QACONTROL* control) {
  if (!container || !control) return E_POINTER;
  // Both records have grown over the years, and a container may know only their first editions.
  if (container->cbSize < offsetof(QACONTAINER, dwAmbientFlags) ||
      control->cbSize < offsetof(QACONTROL, dwPointerActivationPolicy))
    return E_INVALIDARG;

  SetClientSite(container->pClientSite);
  if (container->pAdviseSink) SetAdvise(DVASPECT_CONTENT, 0, container->pAdviseSink);
  QACONTROL answer{};
  answer.cbSize = control->cbSize;
  answer.dwMiscStatus = kMiscStatus;
  GetViewStatus(&answer.dwViewStatus);
  if (container->pUnkEventSink) Events().Advise(container->pUnkEventSink, &answer.dwEventCookie);
  memcpy(control, &answer, std::min<size_t>(control->cbSize, sizeof answer));
  return S_OK;
}

STDMETHODIMP Control::EnumConnectionPoints(IEnumConnectionPoints** points) {
  using Point = ComPtr<IConnectionPoint>;
  return Guard([&] {
    return CreateOut<Enumerator<IEnumConnectionPoints, IConnectionPoint*, Point>>(points,
                                                                                  std::vector<Point>{&Events()});
  });
}

STDMETHODIMP Control::FindConnectionPoint(REFIID events, IConnectionPoint** point) {
  if (!point) return E_POINTER;
  IID own{};
  Events().GetConnectionInterface(&own);
  return events == own ? CopyOut(&Events(), point) : Refuse(point, CONNECT_E_NOCONNECTION);
}

STDMETHODIMP Control::GetClassInfo(ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  return Guard([&] { *info = LoadTypeInfo(clsid_).Detach(); });
}

STDMETHODIMP Control::GetGUID(DWORD kind, GUID* guid) {
  if (!guid) return E_POINTER;
  *guid = GUID_NULL;
  return kind == GUIDKIND_DEFAULT_SOURCE_DISP_IID ? Events().GetConnectionInterface(guid) : E_INVALIDARG;
}

}  // namespace com
