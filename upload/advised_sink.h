#pragma once

#include <memory>

#include "platform/com/object.h"

// A host's event sink, made reachable from other apartments through the Global Interface Table.
//
// The table is given a relay that stands in for the sink. A call that is on its way, and the stub that carries it, then
// hold only the relay: after Disconnect the sink is never touched again, and the host is free to destroy it.
class AdvisedSink {
 public:
  // On the host's thread. `sink` is the face of the dispinterface `events`; `running` counts the calls that are in it.
  AdvisedSink(IDispatch* sink, REFIID events, std::shared_ptr<int> running);
  AdvisedSink(const AdvisedSink&) = delete;
  AdvisedSink& operator=(const AdvisedSink&) = delete;
  // On any thread of an apartment, once disconnected.
  ~AdvisedSink();

  DWORD GetCookie() const noexcept { return cookie_; }
  // The sink's event interface for the calling thread, which may have to wait for the host's. Null on failure.
  ComPtr<IUnknown> Fetch() const noexcept;

  // On the host's thread.
  ComPtr<IUnknown> GetIdentity() const noexcept;
  void Disconnect() noexcept;
  // Not while another thread may be in Fetch: the table does not allow it.
  HRESULT Revoke() noexcept;

 private:
  class Relay;

  const IID events_;
  ComPtr<Relay> relay_;
  ComPtr<IGlobalInterfaceTable> table_;
  DWORD cookie_ = 0;
};
