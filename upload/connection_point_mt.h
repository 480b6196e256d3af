#pragma once

#include <olectl.h>

#include <memory>

#include "framework/core/lock.h"
#include "platform/com/connection_point.h"
#include "upload/advised_sink.h"

// A connection point of `Owner` whose events may be fired from any apartment, and reach the sinks in the host's. The
// cookies are those of the Global Interface Table. All but firing is for the host's thread; firing does not touch the
// owner, so it may outlast it.
template <class Owner, const IID* kEvents, class Interface>
class IConnectionPointImplMT : public com::ConnectionPointBase {
 public:
  explicit IConnectionPointImplMT(Owner& owner) : ConnectionPointBase{owner, *kEvents} {}
  ~IConnectionPointImplMT() { UnadviseAll(); }

  STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override {
    return com::Guard([&] {
      const ComPtr<IUnknown> events = AdmitSink(sink, cookie);
      const auto advised =
          std::make_shared<AdvisedSink>(static_cast<Interface*>(events.Get()), *kEvents, runningSinks_);
      const CLockGuard guard{lock_};
      if (FAILED(com::Guard([&] { sinks_.push_back(advised); }))) return E_FAIL;
      *cookie = advised->GetCookie();
      return S_OK;
    });
  }

  STDMETHODIMP Unadvise(DWORD cookie) override {
    const Sink sink = Remove(cookie);
    if (!sink) return CONNECT_E_NOCONNECTION;
    sink->Disconnect();
    // A delivery that still shares the cookie revokes it when it ends.
    return sink.use_count() > 1 || SUCCEEDED(sink->Revoke()) ? S_OK : CONNECT_E_NOCONNECTION;
  }

  STDMETHODIMP EnumConnections(IEnumConnections** enumerator) override {
    if (!enumerator) return E_POINTER;
    *enumerator = nullptr;
    return com::Guard([&] {
      std::vector<com::Connection> connections;
      for (const Sink& sink : GetSinks()) {
        if (const ComPtr<IUnknown> identity = sink->GetIdentity()) connections.push_back({identity, sink->GetCookie()});
      }
      return com::CreateOut<com::ConnectionEnumerator>(enumerator, std::move(connections));
    });
  }

  // Only the host's thread changes the list, so it may read it without the lock.
  void UnadviseAll() noexcept {
    while (!sinks_.empty()) Unadvise(sinks_.back()->GetCookie());
  }

  // Whether a firing thread may be waiting for the host's. With no sinks left, none begins to.
  bool IsDelivering() const noexcept { return deliveries_ != 0; }
  // Whether the host's thread is inside a sink, so that a delivery cannot end before the caller has returned.
  bool IsInsideSink() const noexcept { return *runningSinks_ != 0; }

 protected:
  // Calls every sink, whatever the others answer, and returns the last answer. A sink may call Advise or Unadvise while
  // it is being notified, so the calls are made from a copy, outside the lock.
  template <class Call>
  HRESULT Fire(Call call) noexcept {
    ++deliveries_;
    const HRESULT result = com::Guard([&] {
      HRESULT last = S_OK;
      for (const Sink& sink : GetSinks()) {
        if (const ComPtr<IDispatch> dispatch = GetSinkDispatch(*sink)) last = call(*dispatch.Get());
      }
      return last;
    });
    --deliveries_;
    return result;
  }

 private:
  using Sink = std::shared_ptr<AdvisedSink>;

  static ComPtr<IDispatch> GetSinkDispatch(const AdvisedSink& sink) {
    return com::Query<IDispatch>(sink.Fetch().Get());
  }

  std::vector<Sink> GetSinks() {
    const CLockGuard guard{lock_};
    return sinks_;
  }

  Sink Remove(DWORD cookie) noexcept {
    const CLockGuard guard{lock_};
    const auto found = std::ranges::find(sinks_, cookie, &AdvisedSink::GetCookie);
    if (found == sinks_.end()) return nullptr;
    Sink sink = std::move(*found);
    sinks_.erase(found);
    return sink;
  }

  std::vector<Sink> sinks_;
  CCrtSection lock_;
  std::atomic<int> deliveries_ = 0;
  const std::shared_ptr<int> runningSinks_ = std::make_shared<int>(0);
};
