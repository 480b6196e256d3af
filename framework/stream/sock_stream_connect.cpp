// How a stream gets its connection and joins a tracker.
#include "framework/http/ascii.h"
#include "framework/stream/sock_stream.h"
#include "platform/com/guard.h"

namespace {

constexpr size_t kMaxAddressLength = 127;

// `query` is getsockname or getpeername.
std::string AddressText(SOCKET socket, decltype(getsockname) query) {
  sockaddr_in address{};
  int size = sizeof address;
  return query(socket, reinterpret_cast<sockaddr*>(&address), &size) == 0 ? FormatSockAddr(address) : std::string{};
}

// A connect that fails shows in the exception set alone.
bool WaitForConnection(SOCKET socket, int timeout) {
  fd_set connected{1, {socket}};
  fd_set failed = connected;
  timeval limit{timeout / 1000, timeout % 1000 * 1000};
  return select(0, nullptr, &connected, &failed, timeout == kNoTimeout ? nullptr : &limit) > 0 && failed.fd_count == 0;
}

// Valid while ConnectEx is still under way, unlike getpeername.
bool HasConnection(SOCKET socket) noexcept {
  constexpr DWORD kNever = 0xFFFFFFFF;
  DWORD seconds = kNever;
  int size = sizeof seconds;
  return getsockopt(socket, SOL_SOCKET, SO_CONNECT_TIME, reinterpret_cast<char*>(&seconds), &size) == 0 &&
         seconds != kNever;
}

}  // namespace

bool ConnectToAddress(Ref<CIOCPSockStream> stream, std::string_view address, CIOCPTaskTracker* tracker, int timeout) {
  const std::string_view kept = address.substr(0, kMaxAddressLength);
  const size_t colon = kept.find(':');
  if (colon == kept.npos) return false;
  const auto portOf = [&](std::string_view text) { return LeadingNumber(text.substr(colon + 1)).value_or(0); };
  const int64_t port = portOf(kept);
  if (port != portOf(address) || !std::in_range<int>(port)) return false;
  return ConnectSocketStream(std::move(stream), std::string{kept.substr(0, colon)}, static_cast<int>(port), tracker,
                             timeout);
}

bool ConnectSocketStream(Ref<CIOCPSockStream> stream, const std::string& host, int port, CIOCPTaskTracker* tracker,
                         int timeout) {
  if (!stream || !tracker || !std::in_range<u_short>(port)) return false;
  Socket socket{WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_OVERLAPPED)};
  if (!socket) return false;
  const std::optional<sockaddr_in> address = ResolveAddress(host, static_cast<u_short>(port));
  if (!address) return false;

  if (const LPFN_CONNECTEX connectEx = stream->GetConnectEx(socket.Get()))
    return stream->ConnectOverlapped(std::move(socket), connectEx, *address, *tracker, timeout);
  return stream->ConnectBlocking(std::move(socket), *address, *tracker, timeout);
}

bool CIOCPSockStream::ConnectOverlapped(Socket socket, LPFN_CONNECTEX connectEx, const sockaddr_in& address,
                                        CIOCPTaskTracker& tracker, int timeout) {
  // ConnectEx needs a bound socket, and reports it if this has failed.
  const sockaddr_in anywhere{AF_INET, 0, {}, {}};
  bind(socket.Get(), reinterpret_cast<const sockaddr*>(&anywhere), sizeof anywhere);
  {
    // Held throughout, or the time-out could close the socket before ConnectEx is given it.
    const CLockGuard guard{lock_};
    SetConnectTimeout(timeout);
    if (!Adopt(std::move(socket), false, tracker)) return false;
    const auto connect = [&](OVERLAPPED* overlapped) {
      return IsUnderWay(connectEx(socket_.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address, nullptr,
                                  0, nullptr, overlapped));
    };
    if (tracker.Issue(writeTask_, connect)) return true;
  }
  Close();  // The tracker holds the stream by now, and without a time-out would never let go.
  return false;
}

bool CIOCPSockStream::ConnectBlocking(Socket socket, const sockaddr_in& address, CIOCPTaskTracker& tracker,
                                      int timeout) {
  u_long nonBlocking = 1;
  if (ioctlsocket(socket.Get(), FIONBIO, &nonBlocking) != 0) return false;
  if (connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    if (WSAGetLastError() != WSAEWOULDBLOCK) return false;
    if (!WaitForConnection(socket.Get(), timeout)) {
      Close();
      return false;
    }
  }
  if (!Adopt(std::move(socket), true, tracker)) return false;
  Raise(StreamEvent::Connected);
  return true;
}

// In one step, so that a Close on another thread either comes first or finds the tracker.
bool CIOCPSockStream::Adopt(Socket socket, bool connected, CIOCPTaskTracker& tracker) {
  const CLockGuard guard{lock_};
  if (IsClosed() || socket_) return false;
  SetSocket(std::move(socket), connected);
  return Attach(&tracker);
}

void CIOCPSockStream::SetSocket(Socket socket, bool connected) {
  const CLockGuard guard{lock_};
  socket_ = std::move(socket);
  SetConnected(connected);
  localAddress_ = AddressText(socket_.Get(), getsockname);
  peerAddress_ = AddressText(socket_.Get(), getpeername);
}

bool CIOCPSockStream::Attach(CIOCPTaskTracker* tracker) {
  const CLockGuard guard{lock_};
  key_ = tracker ? tracker->RegisterHandle(reinterpret_cast<HANDLE>(socket_.Get()), &readTask_) : 0;
  tracker_ = key_ != 0 ? tracker : nullptr;
  if (tracker_ && !IsConnected() && GetConnectTimeout() != kNoTimeout)
    tracker_->SetTimer(&connectTask_, GetConnectTimeout(), true);
  return tracker_ == tracker;
}

// A worker that was kept busy sees its timers before its completions, and must not drop a connection that was made. The
// socket is asked, because Windows may leave the OVERLAPPED pending until its completion is dequeued.
bool CIOCPSockStream::IsStillConnecting() {
  const CLockGuard guard{lock_};
  return !IsConnected() && !HasConnection(socket_.Get());
}

void CIOCPSockStream::FinishConnect() {
  const HRESULT result = com::Guard([&] {
    const CLockGuard guard{lock_};
    setsockopt(socket_.Get(), SOL_SOCKET, SO_UPDATE_CONNECT_CONTEXT, nullptr, 0);
    SetSocket(std::move(socket_), true);
    if (tracker_) tracker_->KillTimer(&connectTask_);
  });
  SUCCEEDED(result) ? Raise(StreamEvent::Connected) : Close();
}
