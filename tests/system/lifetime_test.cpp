/*
 * Checks the COM lifetime rules of the controls listed in kControls: identity under aggregation, a
 * server that stays busy while a host holds something of it, and connection points that own their
 * sinks. Outer plays the aggregating host object and only counts references; Sink plays the event
 * receiver, with its event interface chosen at run time. The tests drop their own references early
 * on purpose, so that what is still alive afterwards must be held by the server's own objects.
 */
#include <objsafe.h>
#include <olectl.h>

#include "platform/com/object.h"
#include "tests/support/wait.h"
#include "tests/system/controls.h"

namespace {

using Lifetime = test::RegisteredServer;

// An object that aggregates a control and offers all of its interfaces as its own.
class Outer : public IUnknown {
 public:
  // Answering IUnknown here gives the pair one identity. Everything else goes to the control's
  // inner unknown, so inner must be set before another interface is asked for.
  STDMETHODIMP QueryInterface(REFIID iid, void** face) override {
    return iid == IID_IUnknown ? com::CopyOut(this, reinterpret_cast<IUnknown**>(face))
                               : inner->QueryInterface(iid, face);
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
  // Reaching zero deletes nothing, because an Outer lives on the test's stack and its count is
  // read afterwards.
  STDMETHODIMP_(ULONG) Release() override { return --references; }

  ULONG references = 0;
  // The control's own unknown, which does not delegate: holding it leaves the count of Outer
  // alone.
  ComPtr<IUnknown> inner;
};

// A sink for whichever event interface it is told to admit to.
class Sink : public com::ObjectRoot, public IDispatch {
 public:
  explicit Sink(REFIID events) : events_{events} {}

  STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return S_OK; }

 protected:
  // The event interfaces are dispinterfaces and share IDispatch's vtable, so the same pointer
  // serves for both.
  IUnknown* FindInterface(REFIID iid) noexcept override { return iid == events_ ? this : Offer<IDispatch>(iid, this); }

 private:
  IID events_;
};

TEST_F(Lifetime, EveryInterfaceOfAnAggregatedControlLeadsToTheOuterObject) {
  for (const ControlFacts& facts : kControls) {
    Outer outer;
    void* refused = nullptr;
    // With an outer object given, a class may be asked for IUnknown alone, so this request must
    // fail.
    EXPECT_EQ(CoCreateInstance(facts.clsid, &outer, CLSCTX_INPROC_SERVER, IID_IDispatch, &refused),
              CLASS_E_NOAGGREGATION);
    ASSERT_HRESULT_SUCCEEDED(CoCreateInstance(facts.clsid, &outer, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&outer.inner)));

    for (const IID& iid : {facts.dual,
                           IID_IDispatch,
                           IID_IPersist,
                           IID_IPersistStreamInit,
                           IID_IPersistStorage,
                           IID_IOleControl,
                           IID_IOleObject,
                           IID_IOleWindow,
                           IID_IOleInPlaceObject,
                           IID_IOleInPlaceObjectWindowless,
                           IID_IOleInPlaceActiveObject,
                           IID_IViewObject,
                           IID_IViewObject2,
                           IID_IViewObjectEx,
                           IID_ISupportErrorInfo,
                           IID_IConnectionPointContainer,
                           IID_ISpecifyPropertyPages,
                           IID_IQuickActivate,
                           IID_IDataObject,
                           IID_IProvideClassInfo,
                           IID_IProvideClassInfo2}) {
      ComPtr<IUnknown> face;
      ASSERT_HRESULT_SUCCEEDED(outer.QueryInterface(iid, reinterpret_cast<void**>(face.GetAddressOf())));
      // The one reference is face. A control that kept a counted reference to its outer object
      // would make it two.
      EXPECT_EQ(outer.references, 1u);
      EXPECT_EQ(com::Query<IUnknown>(face.Get()).Get(), &outer);
    }
    EXPECT_EQ(outer.references, 0u);
    EXPECT_EQ(outer.QueryInterface(IID_IObjectSafety, &refused), E_NOINTERFACE);
  }
}

TEST_F(Lifetime, TheModuleStaysForWhateverTheHostStillHolds) {
  ComPtr<IClassFactory> factory;
  ASSERT_HRESULT_SUCCEEDED(
      CoGetClassObject(CLSID_ScreenCapture, CLSCTX_INPROC_SERVER, nullptr, IID_PPV_ARGS(&factory)));
  EXPECT_FALSE(test::ServerIsIdle());
  // The lock has to keep the server busy once the factory itself is gone.
  factory->LockServer(TRUE);
  factory.Reset();
  EXPECT_FALSE(test::ServerIsIdle());
  // Locks count for the whole module, so the factory of another class can undo the first one's.
  CoGetClassObject(CLSID_UploadItem, CLSCTX_INPROC_SERVER, nullptr, IID_PPV_ARGS(&factory));
  factory->LockServer(FALSE);
  factory.Reset();
  EXPECT_TRUE(test::ServerIsIdle());

  ComPtr<IEnumConnectionPoints> points;
  // The control is a temporary that goes at the end of this statement, which leaves the enumerator
  // as the sole holder.
  test::CreateControl<IConnectionPointContainer>(CLSID_ScreenCapture)->EnumConnectionPoints(&points);
  EXPECT_FALSE(test::ServerIsIdle());
  points.Reset();
  EXPECT_TRUE(test::ServerIsIdle());
}

TEST_F(Lifetime, ConnectionPointsHoldTheirSinksUntilUnadviseOrTheEnd) {
  for (const ControlFacts& facts : kControls) {
    auto container = test::CreateControl<IConnectionPointContainer>(facts.clsid);
    ComPtr<IConnectionPoint> point;
    EXPECT_EQ(container->FindConnectionPoint(IID_IPropertyNotifySink, &point), CONNECT_E_NOCONNECTION);
    ASSERT_EQ(container->FindConnectionPoint(facts.events, &point), S_OK);
    // From here on the connection point alone must keep its control usable.
    container.Reset();

    DWORD cookies[3]{};
    EXPECT_EQ(point->Advise(com::Object<Sink>::Make(IID_IDispatch).Get(), cookies), CONNECT_E_CANNOTCONNECT);
    // Each sink is a temporary too, and survives the call only if Advise took a reference.
    for (DWORD& cookie : cookies) EXPECT_EQ(point->Advise(com::Object<Sink>::Make(facts.events).Get(), &cookie), S_OK);
    EXPECT_EQ(point->Unadvise(cookies[1]), S_OK);
    EXPECT_EQ(point->Unadvise(cookies[1]), CONNECT_E_NOCONNECTION);

    ComPtr<IEnumConnections> connections, clone;
    ASSERT_EQ(point->EnumConnections(&connections), S_OK);
    // Connections 0 and 2 remain. Skipping one leaves the clone at the second, so a request for
    // two yields one and S_FALSE.
    EXPECT_EQ(connections->Skip(1), S_OK);
    ASSERT_EQ(connections->Clone(&clone), S_OK);
    CONNECTDATA rest[2]{};
    ULONG fetched = 0;
    EXPECT_EQ(clone->Next(2, rest, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 1u);
    EXPECT_EQ(rest[0].dwCookie, cookies[2]);
    // Next hands over a counted reference, and keeping it would hold the server's lock past the
    // loop.
    rest[0].pUnk->Release();
  }
  EXPECT_TRUE(test::WaitUntil([] { return !com::ModuleLock::IsHeld(); })) << "A sink was never released.";
}

}  // namespace
