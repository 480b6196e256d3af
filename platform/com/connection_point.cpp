#include "platform/com/connection_point.h"

#include <olectl.h>

namespace com {

STDMETHODIMP ConnectionPointBase::QueryInterface(REFIID iid, void** face) {
  if (!face) return E_POINTER;
  *face = nullptr;
  if (iid != IID_IConnectionPoint && iid != IID_IUnknown) return E_NOINTERFACE;
  return CopyOut(this, reinterpret_cast<IConnectionPoint**>(face));
}

STDMETHODIMP ConnectionPointBase::GetConnectionPointContainer(IConnectionPointContainer** container) {
  return container_.QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(container));
}

ComPtr<IUnknown> ConnectionPointBase::AdmitSink(IUnknown* sink, DWORD* cookie) const {
  if (!sink || !cookie) throw Error{E_POINTER};
  *cookie = 0;
  ComPtr<IUnknown> events;
  const HRESULT result = sink->QueryInterface(events_, reinterpret_cast<void**>(events.GetAddressOf()));
  Check(result == E_NOINTERFACE ? CONNECT_E_CANNOTCONNECT : result);
  return events;
}

STDMETHODIMP ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
  return Guard([&] {
    connections_.push_back({AdmitSink(sink, cookie), ++lastCookie_});
    *cookie = lastCookie_;
  });
}

STDMETHODIMP ConnectionPoint::Unadvise(DWORD cookie) {
  const auto found = std::ranges::find(connections_, cookie, &Connection::cookie);
  if (found == connections_.end()) return CONNECT_E_NOCONNECTION;
  // Released only once the list is whole again: the sink's destructor may call back.
  const Connection removed = std::move(*found);
  connections_.erase(found);
  return S_OK;
}

STDMETHODIMP ConnectionPoint::EnumConnections(IEnumConnections** connections) {
  return CreateOut<ConnectionEnumerator>(connections, connections_);
}

}  // namespace com
