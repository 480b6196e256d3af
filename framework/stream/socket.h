// Winsock sockets and IPv4 addresses.
#pragma once

#include <winsock2.h>

#include <mswsock.h>

#include <optional>
#include <string>
#include <utility>

// The sole owner of a socket. Unlike other handles, a socket's "none" is not zero.
class Socket {
 public:
  Socket() = default;
  explicit Socket(SOCKET raw) noexcept : raw_{raw} {}
  Socket(Socket&& other) noexcept : raw_{std::exchange(other.raw_, INVALID_SOCKET)} {}
  Socket& operator=(Socket other) noexcept {
    std::swap(raw_, other.raw_);
    return *this;
  }
  ~Socket() {
    if (*this) closesocket(raw_);
  }

  SOCKET Get() const noexcept { return raw_; }
  explicit operator bool() const noexcept { return raw_ != INVALID_SOCKET; }

 private:
  SOCKET raw_ = INVALID_SOCKET;
};

// "10.0.0.5:80"
std::string FormatSockAddr(const sockaddr_in& address);

// A dotted address as it stands, or the first address of a name. A look-up blocks.
std::optional<sockaddr_in> ResolveAddress(const std::string& host, u_short port);

// Null where the provider lacks the function. Each is fetched on first need and then kept for the process.
LPFN_CONNECTEX FetchConnectEx(SOCKET socket) noexcept;
LPFN_DISCONNECTEX FetchDisconnectEx(SOCKET socket) noexcept;

// Whether a completion will follow an overlapped call that has just returned. It does after a success, too.
inline bool IsUnderWay(bool succeeded) noexcept { return succeeded || WSAGetLastError() == WSA_IO_PENDING; }
