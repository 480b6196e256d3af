#include "framework/stream/socket.h"

#include <atomic>
#include <cstring>

namespace {

std::atomic<LPFN_CONNECTEX> g_connectEx;
std::atomic<LPFN_DISCONNECTEX> g_disconnectEx;

template <class Function>
Function FetchExtension(SOCKET socket, GUID id, std::atomic<Function>& kept) noexcept {
  Function function = kept;
  if (function) return function;
  DWORD size = 0;
  if (WSAIoctl(socket, SIO_GET_EXTENSION_FUNCTION_POINTER, &id, sizeof id, &function, sizeof function, &size, nullptr,
               nullptr) != 0)
    return nullptr;
  return kept = function;
}

}  // namespace

std::string FormatSockAddr(const sockaddr_in& address) {
  const char* const dotted = inet_ntoa(address.sin_addr);
  return std::string{dotted ? dotted : "<NULL>"} + ':' + std::to_string(ntohs(address.sin_port));
}

std::optional<sockaddr_in> ResolveAddress(const std::string& host, u_short port) {
  if (host.empty()) return std::nullopt;  // Winsock would answer with this machine.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = inet_addr(host.c_str());
  if (address.sin_addr.s_addr == INADDR_NONE) {
    const hostent* const found = gethostbyname(host.c_str());
    if (found && found->h_addrtype == AF_INET && found->h_addr_list[0])
      memcpy(&address.sin_addr, found->h_addr_list[0], sizeof address.sin_addr);
  }
  if (address.sin_addr.s_addr == INADDR_NONE) return std::nullopt;
  return address;
}

LPFN_CONNECTEX FetchConnectEx(SOCKET socket) noexcept { return FetchExtension(socket, WSAID_CONNECTEX, g_connectEx); }

LPFN_DISCONNECTEX FetchDisconnectEx(SOCKET socket) noexcept {
  return FetchExtension(socket, WSAID_DISCONNECTEX, g_disconnectEx);
}
