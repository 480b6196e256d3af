#include "tests/support/loopback.h"

#include <gtest/gtest.h>

#include <future>
#include <random>

#include "framework/util/text.h"

namespace test {
namespace {

constexpr int kPollMs = 10;

Socket NewSocket() {
  [[maybe_unused]] static const int started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data);
  }();
  return Socket{socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)};
}

void MakeNonBlocking(const Socket& socket) {
  u_long on = 1;
  ioctlsocket(socket.Get(), FIONBIO, &on);
}

bool IsReady(const Socket& socket, bool toSend, int waitMs) {
  fd_set set{1, {socket.Get()}};
  timeval limit{0, waitMs * 1000};
  return select(0, toSend ? nullptr : &set, toSend ? &set : nullptr, nullptr, &limit) > 0;
}

}  // namespace

std::string RandomBytes(size_t length, unsigned seed) {
  std::mt19937 draw{seed};
  std::string bytes(length, '\0');
  for (char& byte : bytes) byte = static_cast<char>(draw());
  return bytes;
}

Listener::Listener(int backlog) : socket_{NewSocket()}, address_{*ResolveAddress("127.0.0.1", 0)} {
  int size = sizeof address_;
  EXPECT_EQ(bind(socket_.Get(), reinterpret_cast<sockaddr*>(&address_), size), 0);
  EXPECT_EQ(getsockname(socket_.Get(), reinterpret_cast<sockaddr*>(&address_), &size), 0);
  EXPECT_EQ(listen(socket_.Get(), backlog), 0);
}

std::wstring Listener::WideAddress() const { return AnsiToWString(Address().c_str()); }

bool Listener::HasCaller(int waitMs) const { return IsReady(socket_, false, waitMs); }

Socket Listener::Accept() const { return Socket{accept(socket_.Get(), nullptr, nullptr)}; }

// Below the range from which ports are handed out, so no test that runs beside this one can have it.
std::string RefusingAddress() { return "127.0.0.1:1"; }

BlackHole::BlackHole() : Listener{1} {
  constexpr int kMoreThanTheBacklog = 4;
  for (int i = 0; i < kMoreThanTheBacklog; ++i) {
    MakeNonBlocking(callers_.emplace_back(NewSocket()));
    connect(callers_.back().Get(), reinterpret_cast<const sockaddr*>(&SocketAddress()), sizeof(sockaddr_in));
    IsReady(callers_.back(), true, 50);
  }
}

bool Connection::Fill() {
  char bytes[64 * 1024];
  while (!ending_) {
    const int count = recv(socket_.Get(), bytes, sizeof bytes, 0);
    if (count > 0) received_.append(bytes, count);
    if (count >= 0 || WSAGetLastError() != WSAEWOULDBLOCK) return count > 0;
    IsReady(socket_, false, 10 * kPollMs);
  }
  return false;
}

std::string Connection::Receive(size_t length) {
  while (received_.size() < length && Fill()) continue;
  std::string bytes = received_.substr(0, length);
  received_.erase(0, length);
  return bytes;
}

std::string Connection::ReceiveSome() {
  if (received_.empty()) Fill();
  return std::exchange(received_, {});
}

std::string Connection::ReceiveHead() {
  constexpr std::string_view kEnd = "\r\n\r\n";
  while (received_.find(kEnd) == std::string::npos) {
    if (!Fill()) return std::exchange(received_, {});
  }
  return Receive(received_.find(kEnd) + kEnd.size());
}

std::string Connection::ReceiveRequest() {
  const std::string head = ReceiveHead();
  return head + Receive(AnnouncedLength(head));
}

std::string Connection::ReceiveWhatHasCome() {
  char bytes[64 * 1024];
  for (int count; (count = recv(socket_.Get(), bytes, sizeof bytes, 0)) > 0;) received_.append(bytes, count);
  return std::exchange(received_, {});
}

bool Connection::Send(std::string_view bytes) {
  while (!bytes.empty() && !ending_) {
    const int count = send(socket_.Get(), bytes.data(), static_cast<int>(bytes.size()), 0);
    if (count < 0 && WSAGetLastError() != WSAEWOULDBLOCK) return false;
    if (count < 0) IsReady(socket_, true, kPollMs);
    bytes.remove_prefix(std::max(count, 0));
  }
  return bytes.empty();
}

void Connection::HalfClose() { shutdown(socket_.Get(), SD_SEND); }

void Connection::Reset() {
  const linger atOnce{1, 0};
  setsockopt(socket_.Get(), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&atOnce), sizeof atOnce);
  socket_ = {};
}

void Connection::Stall(const std::atomic<bool>& until) const {
  while (!until && !ending_) Sleep(kPollMs);
}

void Connection::StallUntilQuiet() const {
  constexpr DWORD kQuietMs = 300;
  u_long waiting = 0;
  DWORD since = GetTickCount();
  while (!ending_ && GetTickCount() - since < kQuietMs) {
    Sleep(kPollMs);
    u_long now = 0;
    ioctlsocket(socket_.Get(), FIONREAD, &now);
    if (std::exchange(waiting, now) != now) since = GetTickCount();
  }
}

size_t AnnouncedLength(std::string_view head) {
  constexpr std::string_view kName = "\r\nContent-Length: ";
  const size_t at = head.find(kName);
  return at == head.npos ? 0 : std::stoul(std::string{head.substr(at + kName.size(), 20)});
}

std::string HttpResponse(std::string_view body) {
  return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + std::string{body};
}

ScriptedServer::ScriptedServer(std::function<void(Connection&)> script) : script_{std::move(script)} {}

ScriptedServer::~ScriptedServer() {
  ending_ = true;
  acceptor_.join();
}

void ScriptedServer::Serve() {
  const auto run = [this](Socket socket) {
    ++accepted_;
    {
      Connection connection{std::move(socket), ending_};
      script_(connection);
    }
    ++finished_;
  };
  std::list<std::future<void>> scripts;
  while (!ending_) {
    scripts.remove_if(
        [](const auto& script) { return script.wait_for(std::chrono::seconds{0}) == std::future_status::ready; });
    Socket socket = HasCaller(kPollMs) ? Accept() : Socket{};
    if (!socket) continue;
    MakeNonBlocking(socket);
    scripts.push_back(std::async(std::launch::async, run, std::move(socket)));
  }
}

}  // namespace test
