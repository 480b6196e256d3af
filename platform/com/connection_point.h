#pragma once

#include <ocidl.h>

#include <vector>

#include "platform/com/enumerator.h"

namespace com {

// One sink and the cookie that names it.
struct Connection {
  ComPtr<IUnknown> sink;
  DWORD cookie;

  void CopyTo(CONNECTDATA* data) const noexcept { *data = {ComPtr<IUnknown>{sink}.Detach(), cookie}; }
};

using ConnectionEnumerator = Enumerator<IEnumConnections, CONNECTDATA, Connection>;

// A connection point less its list of sinks. It is a member of its container and shares the container's reference
// count, but is a COM identity of its own.
class ConnectionPointBase : public IConnectionPoint {
 public:
  ConnectionPointBase(IConnectionPointContainer& container, REFIID events) : container_{container}, events_{events} {}
  ConnectionPointBase(const ConnectionPointBase&) = delete;
  ConnectionPointBase& operator=(const ConnectionPointBase&) = delete;

  STDMETHODIMP QueryInterface(REFIID iid, void** face) override;
  STDMETHODIMP_(ULONG) AddRef() override { return container_.AddRef(); }
  STDMETHODIMP_(ULONG) Release() override { return container_.Release(); }

  STDMETHODIMP GetConnectionInterface(IID* events) override { return CopyOut(events_, events); }
  STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override;

 protected:
  ~ConnectionPointBase() = default;

  // The opening of Advise: checks its arguments, clears the cookie and returns the sink's event interface. Throws the
  // Error that Advise is to return.
  ComPtr<IUnknown> AdmitSink(IUnknown* sink, DWORD* cookie) const;

 private:
  IConnectionPointContainer& container_;
  const IID events_;
};

// The ordinary connection point, whose sinks belong to the container's own apartment.
class ConnectionPoint : public ConnectionPointBase {
 public:
  using ConnectionPointBase::ConnectionPointBase;

  STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
  STDMETHODIMP Unadvise(DWORD cookie) override;
  STDMETHODIMP EnumConnections(IEnumConnections** connections) override;

 private:
  std::vector<Connection> connections_;
  DWORD lastCookie_ = 0;
};

}  // namespace com
