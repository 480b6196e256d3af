/*
 * Puts the ActiveX controls into containers and checks what they show, what they tell the
 * container and what they save. One test hosts them in ATL's window class; others use Site or
 * FormSite, which add notifications to one string, so that a single comparison covers both the
 * calls and their order. Faces are compared as pictures, with Paint giving the expected drawing
 * and the control's own equal canvases. Site and control are joined before activation, through
 * SetClientSite or QuickActivate, because activation reports to the site it was given.
 */
#include <olectl.h>

#include "platform/com/object.h"
#include "platform/win/gdi.h"
#include "tests/support/picture.h"
#include "tests/support/wait.h"
#include "tests/system/controls.h"

namespace {

using Embedding = test::RegisteredServer;
using test::Picture;

constexpr RECT kFace{0, 0, 240, 60};

Picture Paint(const std::function<void(HDC)>& draw) {
  const win::Canvas canvas{win::WindowDC{nullptr}, kFace.right, kFace.bottom};
  draw(canvas);
  return Picture::Of(canvas, kFace);
}

Picture ExpectedFace(const std::wstring& name) {
  return Paint([label = L"ATL 8.0 : " + name](HDC dc) {
    Rectangle(dc, 0, 0, kFace.right, kFace.bottom);
    SetTextAlign(dc, TA_CENTER | TA_BASELINE);
    TextOutW(dc, kFace.right / 2, kFace.bottom / 2, label.c_str(), static_cast<int>(label.size()));
  });
}

win::Window MakePopup(const wchar_t* windowClass, const wchar_t* title) {
  return win::Window{CreateWindowExW(WS_EX_TOPMOST, windowClass, title, WS_POPUP | WS_VISIBLE, 20, 20, kFace.right,
                                     kFace.bottom, nullptr, nullptr, nullptr, nullptr)};
}

// A container's site that writes down what the control tells it.
class Site : public com::ObjectRoot, public IOleClientSite, public IOleInPlaceSiteWindowless {
 public:
  Site(HWND window, bool windowless) : window_{window}, windowless_{windowless} {}

  STDMETHODIMP SaveObject() override { return Note("save"); }
  STDMETHODIMP ShowObject() override { return Note("show"); }
  STDMETHODIMP OnInPlaceActivate() override { return Note("activate"); }
  // A nonzero flag marks an activation without a window; with 0 it is noted as if
  // OnInPlaceActivate had been called.
  STDMETHODIMP OnInPlaceActivateEx(BOOL*, DWORD flags) override { return Note(flags ? "windowless" : "activate"); }
  STDMETHODIMP OnUIActivate() override { return Note("ui"); }
  STDMETHODIMP OnUIDeactivate(BOOL) override { return Note("no-ui"); }
  STDMETHODIMP OnInPlaceDeactivate() override { return Note("deactivate"); }
  STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
  // This answer decides whether the control makes a child window: S_FALSE asks for one.
  STDMETHODIMP CanWindowlessActivate() override { return windowless_ ? S_OK : S_FALSE; }
  STDMETHODIMP GetWindow(HWND* window) override { return com::CopyOut(window_, window); }
  STDMETHODIMP GetWindowContext(IOleInPlaceFrame**, IOleInPlaceUIWindow**, RECT* position, RECT* clip,
                                OLEINPLACEFRAMEINFO*) override {
    *position = *clip = kFace;
    return S_OK;
  }

  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  STDMETHODIMP GetContainer(IOleContainer**) override { return E_NOTIMPL; }
  STDMETHODIMP OnShowWindow(BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
  STDMETHODIMP DiscardUndoState() override { return E_NOTIMPL; }
  STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
  STDMETHODIMP OnPosRectChange(LPCRECT) override { return E_NOTIMPL; }
  STDMETHODIMP OnInPlaceDeactivateEx(BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP RequestUIActivate() override { return E_NOTIMPL; }
  STDMETHODIMP GetCapture() override { return E_NOTIMPL; }
  STDMETHODIMP SetCapture(BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP GetFocus() override { return E_NOTIMPL; }
  STDMETHODIMP SetFocus(BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP GetDC(LPCRECT, DWORD, HDC*) override { return E_NOTIMPL; }
  STDMETHODIMP ReleaseDC(HDC) override { return E_NOTIMPL; }
  STDMETHODIMP InvalidateRect(LPCRECT, BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP InvalidateRgn(HRGN, BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP ScrollRect(INT, INT, LPCRECT, LPCRECT) override { return E_NOTIMPL; }
  STDMETHODIMP AdjustRect(LPRECT) override { return E_NOTIMPL; }
  STDMETHODIMP OnDefWindowMessage(UINT, WPARAM, LPARAM, LRESULT*) override { return E_NOTIMPL; }

  std::string heard;
  // Starts as a function that does nothing, since Note calls it without a check and an empty
  // std::function would throw.
  std::function<void(std::string_view)> onHearing = [](std::string_view) {};

 protected:
  IUnknown* FindInterface(REFIID iid) noexcept override {
    IUnknown* const client = Offer<IOleClientSite>(iid, this);
    // One object answers for three interfaces, each of which extends the next, so a control can
    // find the newest one that it knows.
    return client ? client : Offer<IOleInPlaceSiteWindowless, IOleInPlaceSiteEx, IOleInPlaceSite>(iid, this);
  }

  HRESULT Note(const char* what) {
    // Written down before the callback runs, because the callback may close the control, and the
    // notes that this brings must come after.
    heard.append(what).append(" ");
    onHearing(what);
    return S_OK;
  }

 private:
  HWND window_;
  bool windowless_;
};

// The site of a form, which also follows the focus and has a use for keys.
class FormSite : public Site, public IOleControlSite {
 public:
  using Site::Site;

  STDMETHODIMP OnFocus(BOOL got) override { return Note(got ? "focus" : "blur"); }
  STDMETHODIMP TranslateAccelerator(MSG* key, DWORD) override {
    // S_OK tells the control that the form has used the key; with E_NOTIMPL the form has no use
    // for it.
    return key->wParam == VK_TAB ? Note("tab") : E_NOTIMPL;
  }

  STDMETHODIMP OnControlInfoChanged() override { return E_NOTIMPL; }
  STDMETHODIMP LockInPlaceActive(BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP GetExtendedControl(IDispatch**) override { return E_NOTIMPL; }
  STDMETHODIMP TransformCoords(POINTL*, POINTF*, DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP ShowPropertyFrame() override { return E_NOTIMPL; }

 protected:
  IUnknown* FindInterface(REFIID iid) noexcept override {
    IUnknown* const form = Offer<IOleControlSite>(iid, this);
    return form ? form : Site::FindInterface(iid);
  }
};

HRESULT Activate(IOleObject* control, LONG verb = OLEIVERB_UIACTIVATE) {
  // No site, window or position is passed, so the control must use the site it was given before
  // and ask that for the rest.
  return control->DoVerb(verb, nullptr, nullptr, 0, nullptr, nullptr);
}

TEST_F(Embedding, EachControlShowsItsFaceInAContainerThatWeDidNotWrite) {
  const HMODULE container = LoadLibraryW(L"atl.dll");
  // Registers the window class AtlAxWin, which creates the control named in its window title when
  // the window is made.
  ASSERT_TRUE(test::FindExport<BOOL WINAPI()>(container, "AtlAxWinInit")());
  for (const ControlFacts& facts : kControls) {
    const win::Window host = MakePopup(L"AtlAxWin", (L"ZarnFileControl." + facts.name).c_str());
    const Picture expected = ExpectedFace(facts.name);
    EXPECT_TRUE(test::WaitUntil([&] { return Picture::OfWindow(host) == expected; })) << facts.name.c_str();
    Picture::OfWindow(host).Keep("embedded_" + std::to_string(facts.toolboxBitmap));
  }
}

TEST_F(Embedding, AControlHasAWindowUnlessItsSiteCanDoWithout) {
  for (const bool windowless : {false, true}) {
    const win::Window host = MakePopup(L"Static", L"");
    const auto site = com::Object<Site>::Make(host, windowless);
    const auto control = test::CreateControl<IOleObject>(CLSID_UploadItem);
    QACONTAINER offer{};
    offer.cbSize = sizeof offer;
    offer.pClientSite = site.Get();
    QACONTROL answer{};
    answer.cbSize = sizeof answer;
    ASSERT_EQ(com::Query<IQuickActivate>(control.Get())->QuickActivate(&offer, &answer), S_OK);
    EXPECT_EQ(answer.dwMiscStatus, 131473u);
    com::Query<IPersistStreamInit>(control.Get())->InitNew();
    ASSERT_EQ(Activate(control.Get()), S_OK);

    const HWND child = GetWindow(host, GW_CHILD);
    // Holds both ways: a child window must exist when the site refuses, and must not when it
    // allows doing without.
    EXPECT_EQ(child == nullptr, windowless);
    const auto drawInPlace = [&](HDC dc) {
      com::Query<IViewObject>(control.Get())
          ->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, nullptr, nullptr, nullptr, 0);
    };
    EXPECT_TRUE(Paint(drawInPlace) == ExpectedFace(L"UploadItem"));

    EXPECT_EQ(control->Close(OLECLOSE_SAVEIFDIRTY), S_OK);
    EXPECT_FALSE(IsWindow(child));
    // Closing undoes the activation from the inside out, and the request to save comes last, as
    // OLECLOSE_SAVEIFDIRTY allows.
    EXPECT_EQ(site->heard, std::string{windowless ? "windowless" : "activate"} + " show ui no-ui deactivate save ");
  }
}

TEST_F(Embedding, OnAFormTheControlTakesTheFocusOnlyWhenClickedAndLetsItMoveOn) {
  const win::Window host = MakePopup(L"Static", L"");
  const auto site = com::Object<FormSite>::Make(host, false);
  const auto control = test::CreateControl<IOleObject>(CLSID_ScreenCapture);
  control->SetClientSite(site.Get());
  ASSERT_EQ(Activate(control.Get(), OLEIVERB_SHOW), S_OK);
  // Showing alone brings neither ui nor focus. The exchange empties the notes, so that the next
  // comparison starts from the click.
  EXPECT_EQ(std::exchange(site->heard, ""), "activate show ");

  const HWND child = GetWindow(host, GW_CHILD);
  // Stands in for a click: Windows sends this message before the button press, and it is enough
  // for the control to take the focus.
  SendMessageW(child, WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  // The form uses Tab, and so the control answers S_OK, key handled. It declines Space, and
  // S_FALSE lets the container go on with that key.
  for (const WPARAM key : {VK_SPACE, VK_TAB}) {
    MSG press{child, WM_KEYDOWN, key, 0, 0, {}};
    EXPECT_EQ(com::Query<IOleInPlaceActiveObject>(control.Get())->TranslateAccelerator(&press),
              key == VK_TAB ? S_OK : S_FALSE);
  }
  SetFocus(host);
  EXPECT_EQ(site->heard, "ui focus tab blur ");

  // The container destroys the window without telling the control first, and the next activation
  // must create a new one.
  DestroyWindow(child);
  ASSERT_EQ(Activate(control.Get(), OLEIVERB_INPLACEACTIVATE), S_OK);
  EXPECT_TRUE(GetWindow(host, GW_CHILD)) << "The window that the container destroyed was not made again.";
  control->Close(OLECLOSE_NOSAVE);
}

TEST_F(Embedding, TheContainerMayDropTheControlInsideAnyNotification) {
  for (const std::string_view moment : {"activate", "show", "ui"}) {
    const win::Window host = MakePopup(L"Static", L"");
    const auto site = com::Object<Site>::Make(host, false);
    auto control = test::CreateControl<IOleObject>(CLSID_ScreenCapture);
    control->SetClientSite(site.Get());
    site->onHearing = [&](std::string_view what) {
      // The exchange clears control before Close runs and drops the test's reference when the
      // statement ends, still inside the notification. The raw pointer passed to Activate holds
      // none, so the control has to keep itself alive until DoVerb returns.
      if (what == moment) std::exchange(control, nullptr)->Close(OLECLOSE_NOSAVE);
    };
    Activate(control.Get());
    EXPECT_TRUE(site->heard.ends_with(" deactivate ")) << site->heard;
    EXPECT_FALSE(GetWindow(host, GW_CHILD)) << moment;
    EXPECT_TRUE(test::ServerIsIdle()) << moment;
  }
}

TEST_F(Embedding, TheExtentSurvivesInADocumentAndShapesThePicture) {
  ComPtr<IStorage> document;
  ASSERT_EQ(StgCreateDocfile(nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE, 0, &document),
            S_OK);
  const auto saved = test::CreateControl<IPersistStorage>(CLSID_UploadManager);
  // Extents are in hundredths of a millimetre, 2540 to the inch, and at 96 pixels to the inch the
  // face is 6350 by 1587, the second rounded down from 1587.5.
  SIZEL extent{kFace.right * 2540 / 96, kFace.bottom * 2540 / 96};
  com::Query<IOleObject>(saved.Get())->SetExtent(DVASPECT_CONTENT, &extent);
  EXPECT_EQ(saved->IsDirty(), S_OK);
  ASSERT_EQ(saved->Save(document.Get(), TRUE), S_OK);
  EXPECT_EQ(saved->IsDirty(), S_FALSE);

  const auto loaded = test::CreateControl<IPersistStorage>(CLSID_UploadManager);
  ASSERT_EQ(loaded->Load(document.Get()), S_OK);
  ComPtr<IStream> empty;
  CreateStreamOnHGlobal(nullptr, TRUE, &empty);
  // A load that fails must leave the extent from the document in force; the metafile below is
  // checked against it.
  EXPECT_HRESULT_FAILED(com::Query<IPersistStreamInit>(loaded.Get())->Load(empty.Get()));

  FORMATETC format{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
  STGMEDIUM medium{};
  ASSERT_EQ(com::Query<IDataObject>(loaded.Get())->GetData(&format, &medium), S_OK);
  // The handle is not the metafile itself but global memory that holds its extent and handle, so
  // it is locked for reading and unlocked before the medium is released.
  const auto& picture = *static_cast<const METAFILEPICT*>(GlobalLock(medium.hMetaFilePict));
  EXPECT_EQ(std::pair(picture.xExt, picture.yExt), std::pair(extent.cx, extent.cy));
  const auto play = [&](HDC dc) {
    // Whoever plays a metafile may have saved the state around it. If the records restored more
    // than they saved, this saved state would be gone and RestoreDC would fail.
    SaveDC(dc);
    PlayMetaFile(dc, picture.hMF);
    EXPECT_TRUE(RestoreDC(dc, -1)) << "The picture used up a state that its player had saved.";
  };
  EXPECT_TRUE(Paint(play) == ExpectedFace(L"UploadManager"));
  GlobalUnlock(medium.hMetaFilePict);
  ReleaseStgMedium(&medium);
}

}  // namespace
