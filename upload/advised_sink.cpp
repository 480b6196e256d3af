#include "upload/advised_sink.h"

// Lives in the host's apartment, and passes each event on for as long as it has a sink.
class AdvisedSink::Relay : public com::ObjectRoot, public IDispatch {
 public:
  Relay(IDispatch* sink, REFIID events, std::shared_ptr<int> running)
      : sink{sink}, events_{events}, running_{std::move(running)} {}

  STDMETHODIMP GetTypeInfoCount(UINT* count) override { return com::CopyOut(0, count); }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }

  STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                      EXCEPINFO* exception, UINT* badArgument) override {
    if (!sink) return S_OK;
    ++*running_;
    // Through a copy, because the sink may disconnect itself during the call.
    const HRESULT answer = com::Guard([&] {
      return ComPtr<IDispatch> { sink } -> Invoke(id, iid, locale, flags, arguments, result, exception, badArgument);
    });
    --*running_;
    return answer;
  }

  ComPtr<IDispatch> sink;

 protected:
  IUnknown* FindInterface(REFIID iid) noexcept override { return iid == events_ ? this : Offer<IDispatch>(iid, this); }

 private:
  const IID events_;
  const std::shared_ptr<int> running_;
};

AdvisedSink::AdvisedSink(IDispatch* sink, REFIID events, std::shared_ptr<int> running)
    : events_{events}, relay_{com::Object<Relay>::Make(sink, events, std::move(running))} {
  com::Check(CoCreateInstance(CLSID_StdGlobalInterfaceTable, nullptr, CLSCTX_INPROC_SERVER, IID_IGlobalInterfaceTable,
                              reinterpret_cast<void**>(table_.GetAddressOf())));
  com::Check(table_->RegisterInterfaceInGlobal(relay_.Get(), events_, &cookie_));
}

AdvisedSink::~AdvisedSink() { Revoke(); }

ComPtr<IUnknown> AdvisedSink::Fetch() const noexcept {
  ComPtr<IUnknown> fetched;
  table_->GetInterfaceFromGlobal(cookie_, events_, reinterpret_cast<void**>(fetched.GetAddressOf()));
  return fetched;
}

ComPtr<IUnknown> AdvisedSink::GetIdentity() const noexcept { return com::Query<IUnknown>(relay_->sink.Get()); }

void AdvisedSink::Disconnect() noexcept { relay_->sink.Reset(); }

HRESULT AdvisedSink::Revoke() noexcept {
  return cookie_ != 0 ? table_->RevokeInterfaceFromGlobal(std::exchange(cookie_, 0)) : S_OK;
}
