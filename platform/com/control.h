#pragma once

#include <ocidl.h>
#include <olectl.h>

#include "platform/com/object.h"
#include "platform/com/registrar.h"
#include "platform/com/type_library.h"

namespace com {

// Where a container wants the control's face.
struct DrawInfo {
  HDC dc;
  RECT bounds;
};

// An ActiveX control without properties of its own: a container can site it, activate it in place with or without a
// window, size, draw, persist and close it. All of it runs on the thread of the control's apartment.
class Control : public ObjectRoot,
                public IPersistStreamInit,
                public IOleControl,
                public IOleObject,
                public IOleInPlaceActiveObject,
                public IViewObjectEx,
                public IOleInPlaceObjectWindowless,
                public ISupportErrorInfo,
                public IConnectionPointContainer,
                public IPersistStorage,
                public ISpecifyPropertyPages,
                public IQuickActivate,
                public IDataObject,
                public IProvideClassInfo2 {
 public:
  static constexpr DWORD kMiscStatus = OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT |
                                       OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST;

  // IUnknown, named once for all the bases.
  STDMETHODIMP QueryInterface(REFIID iid, void** face) override = 0;
  STDMETHODIMP_(ULONG) AddRef() override = 0;
  STDMETHODIMP_(ULONG) Release() override = 0;

  void FinalRelease() noexcept override;

  // IOleObject
  STDMETHODIMP SetClientSite(IOleClientSite* site) override;
  STDMETHODIMP GetClientSite(IOleClientSite** site) override { return CopyOut(clientSite_.Get(), site); }
  STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
  STDMETHODIMP Close(DWORD saveOption) override;
  STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override { return Refuse(moniker); }
  STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP GetClipboardData(DWORD, IDataObject** data) override { return Refuse(data); }
  STDMETHODIMP DoVerb(LONG verb, MSG*, IOleClientSite*, LONG, HWND, LPCRECT) override;
  STDMETHODIMP EnumVerbs(IEnumOLEVERB** verbs) override;
  STDMETHODIMP Update() override { return S_OK; }
  STDMETHODIMP IsUpToDate() override { return S_OK; }
  STDMETHODIMP GetUserClassID(CLSID* clsid) override { return GetClassID(clsid); }
  STDMETHODIMP GetUserType(DWORD form, LPOLESTR* type) override;
  STDMETHODIMP SetExtent(DWORD aspect, SIZEL* extent) override;
  STDMETHODIMP GetExtent(DWORD aspect, SIZEL* extent) override;
  STDMETHODIMP Advise(IAdviseSink* sink, DWORD* cookie) override;
  STDMETHODIMP Unadvise(DWORD cookie) override;
  STDMETHODIMP EnumAdvise(IEnumSTATDATA** sinks) override;
  STDMETHODIMP GetMiscStatus(DWORD, DWORD* status) override { return CopyOut(kMiscStatus, status); }
  STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

  // IOleControl: no mnemonics, and no use for ambient properties.
  STDMETHODIMP GetControlInfo(CONTROLINFO*) override { return E_NOTIMPL; }
  STDMETHODIMP OnMnemonic(MSG*) override { return E_NOTIMPL; }
  STDMETHODIMP OnAmbientPropertyChange(DISPID) override { return S_OK; }
  STDMETHODIMP FreezeEvents(BOOL) override { return S_OK; }

  // IQuickActivate
  STDMETHODIMP QuickActivate(QACONTAINER* container, QACONTROL* control) override;
  STDMETHODIMP SetContentExtent(SIZEL* extent) override { return SetExtent(DVASPECT_CONTENT, extent); }
  STDMETHODIMP GetContentExtent(SIZEL* extent) override { return GetExtent(DVASPECT_CONTENT, extent); }

  // IConnectionPointContainer
  STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override;
  STDMETHODIMP FindConnectionPoint(REFIID events, IConnectionPoint** point) override;

  // IProvideClassInfo2, ISupportErrorInfo, ISpecifyPropertyPages
  STDMETHODIMP GetClassInfo(ITypeInfo** info) override;
  STDMETHODIMP GetGUID(DWORD kind, GUID* guid) override;
  STDMETHODIMP InterfaceSupportsErrorInfo(REFIID iid) override { return iid == dual_ ? S_OK : S_FALSE; }
  STDMETHODIMP GetPages(CAUUID* pages) override { return CopyOut({}, pages); }

  // IOleInPlaceObjectWindowless
  STDMETHODIMP GetWindow(HWND* window) override;
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP InPlaceDeactivate() override;
  STDMETHODIMP UIDeactivate() override;
  STDMETHODIMP SetObjectRects(LPCRECT position, LPCRECT clip) override;
  STDMETHODIMP ReactivateAndUndo() override { return INPLACE_E_NOTUNDOABLE; }
  STDMETHODIMP OnWindowMessage(UINT message, WPARAM, LPARAM, LRESULT* result) override;
  STDMETHODIMP GetDropTarget(IDropTarget** target) override { return Refuse(target); }

  // IOleInPlaceActiveObject: no keys, menus or tools.
  STDMETHODIMP TranslateAccelerator(MSG* message) override;
  STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
  STDMETHODIMP OnDocWindowActivate(BOOL active) override { return active ? S_OK : UIDeactivate(); }
  STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
  STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }

  // IViewObjectEx
  STDMETHODIMP Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds, LPCRECTL,
                    BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) override;
  STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** set) override { return Refuse(set); }
  STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
  STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) override;
  STDMETHODIMP GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) override;
  STDMETHODIMP GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, SIZEL* size) override { return GetExtent(aspect, size); }
  STDMETHODIMP GetRect(DWORD aspect, RECTL* rect) override;
  STDMETHODIMP GetViewStatus(DWORD* status) override;
  STDMETHODIMP QueryHitPoint(DWORD aspect, LPCRECT bounds, POINT point, LONG, DWORD* hit) override;
  STDMETHODIMP QueryHitRect(DWORD aspect, LPCRECT bounds, LPCRECT rect, LONG, DWORD* hit) override;
  STDMETHODIMP GetNaturalExtent(DWORD, LONG, DVTARGETDEVICE*, HDC, DVEXTENTINFO*, SIZEL*) override { return E_NOTIMPL; }

  // IDataObject: the face as a metafile, which a container shows while the control is not running.
  STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
  STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  STDMETHODIMP QueryGetData(FORMATETC* format) override;
  STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
  STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC** formats) override { return Refuse(formats); }
  STDMETHODIMP DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* cookie) override;
  STDMETHODIMP DUnadvise(DWORD cookie) override;
  STDMETHODIMP EnumDAdvise(IEnumSTATDATA** sinks) override;

  // IPersistStreamInit and IPersistStorage: the extent is all that there is to keep.
  STDMETHODIMP GetClassID(CLSID* clsid) override { return CopyOut(clsid_, clsid); }
  STDMETHODIMP IsDirty() override { return dirty_ ? S_OK : S_FALSE; }
  STDMETHODIMP InitNew() override;
  STDMETHODIMP Load(IStream* stream) override;
  STDMETHODIMP Save(IStream* stream, BOOL clearDirty) override;
  STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override;
  STDMETHODIMP InitNew(IStorage*) override { return InitNew(); }
  STDMETHODIMP Load(IStorage* storage) override;
  STDMETHODIMP Save(IStorage* storage, BOOL sameAsLoad) override;
  STDMETHODIMP SaveCompleted(IStorage*) override { return S_OK; }
  STDMETHODIMP HandsOffStorage() override { return S_OK; }

 protected:
  Control(REFCLSID clsid, REFIID dual) : clsid_{clsid}, dual_{dual} {}

  IUnknown* FindInterface(REFIID iid) noexcept override;

  // The connection point of the control's one event interface.
  virtual IConnectionPoint& Events() noexcept = 0;
  virtual HRESULT OnDraw(const DrawInfo& info) = 0;

  // The face of a control that has nothing to show: its outline, with a label in the middle.
  static HRESULT DrawPlaceholder(const DrawInfo& info, std::wstring_view label);

  // Runs a control's REGISTRY resource, in which %OLEMISC% stands for its status bits.
  static HRESULT RunScript(const Registrar& registrar, UINT script, bool install) noexcept;

 private:
  enum class Activation { Inactive, InPlace, UserInterface };

  // For the optional operations that have an out pointer to clear.
  template <class Out>
  static HRESULT Refuse(Out** out, HRESULT reason = E_NOTIMPL) noexcept {
    if (out) *out = nullptr;
    return reason;
  }

  void ActivateInPlace();
  void ActivateUserInterface();
  void CreateChildWindow(HWND parent);
  void NoteInput(UINT message) noexcept;
  void NotifyViewChange() noexcept;
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

  const CLSID clsid_;
  const IID dual_;
  SIZEL extent_{5080, 5080};  // HIMETRIC: two inches each way.
  bool dirty_ = false;

  ComPtr<IOleClientSite> clientSite_;
  ComPtr<IOleAdviseHolder> oleSinks_;
  ComPtr<IDataAdviseHolder> dataSinks_;
  struct {
    ComPtr<IAdviseSink> sink;
    DWORD aspects = 0;
    DWORD flags = 0;
  } view_;

  Activation activation_ = Activation::Inactive;
  ComPtr<IOleInPlaceSite> inPlaceSite_;  // Set exactly while the control is active.
  RECT position_{};
  win::Window window_;       // Null while inactive or windowless.
  bool windowLost_ = false;  // The container has destroyed it without deactivating the control.
};

// A control that hosts drive through the dual interface `Interface`.
template <class Interface>
class DualControl : public Control, public Dual<Interface> {
 public:
  STDMETHODIMP QueryInterface(REFIID iid, void** face) override = 0;
  STDMETHODIMP_(ULONG) AddRef() override = 0;
  STDMETHODIMP_(ULONG) Release() override = 0;

 protected:
  explicit DualControl(REFCLSID clsid) : Control{clsid, __uuidof(Interface)} {}

  IUnknown* FindInterface(REFIID iid) noexcept override {
    IUnknown* const dual = Offer<Interface, IDispatch>(iid, this);
    return dual ? dual : Control::FindInterface(iid);
  }
};

}  // namespace com
