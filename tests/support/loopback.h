// Real TCP peers on 127.0.0.1, which do what a test tells them to.
#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <thread>

#include "framework/stream/socket.h"

namespace test {

// Bytes that no misplaced or repeated piece can pass for.
std::string RandomBytes(size_t length, unsigned seed = 1);

// A port that completes connections and, on its own, never reads from them.
class Listener {
 public:
  explicit Listener(int backlog = SOMAXCONN);

  // "127.0.0.1:port"
  std::string Address() const { return FormatSockAddr(address_); }
  std::wstring WideAddress() const;
  const sockaddr_in& SocketAddress() const { return address_; }
  bool HasCaller(int waitMs = 0) const;
  Socket Accept() const;

 private:
  Socket socket_;
  sockaddr_in address_{};
};

// An address at which nobody listens.
std::string RefusingAddress();

// A port whose backlog is full, so that an attempt to connect gets no answer at all.
class BlackHole : public Listener {
 public:
  BlackHole();

 private:
  std::list<Socket> callers_;
};

// The server's end of one connection. Every call blocks, and returns early when the server is destroyed.
class Connection {
 public:
  Connection(Socket socket, const std::atomic<bool>& ending) : socket_{std::move(socket)}, ending_{ending} {}

  // Fewer bytes if the connection ends first.
  std::string Receive(size_t length);
  // Empty at the end of the connection.
  std::string ReceiveSome();
  std::string ReceiveToEnd() { return Receive(SIZE_MAX); }
  // An HTTP head with its empty line.
  std::string ReceiveHead();
  // An HTTP head and as much body as it announces.
  std::string ReceiveRequest();
  // What has come, without waiting for more.
  std::string ReceiveWhatHasCome();

  // False if the connection ended first.
  bool Send(std::string_view bytes);
  void HalfClose();
  void Reset();
  // Neither reads nor writes until the flag is set, or with no flag until the server is destroyed.
  void Stall(const std::atomic<bool>& until = false) const;
  // Reads nothing until no more bytes have come for long enough to take the peer for stopped, or its window for full.
  void StallUntilQuiet() const;

 private:
  bool Fill();

  Socket socket_;
  const std::atomic<bool>& ending_;
  std::string received_;
};

// The Content-Length of an HTTP head, or 0.
size_t AnnouncedLength(std::string_view head);
// A complete "200 OK".
std::string HttpResponse(std::string_view body);

// Runs a script for every connection, each on a thread of its own, and closes the connection when the script returns.
class ScriptedServer : public Listener {
 public:
  explicit ScriptedServer(std::function<void(Connection&)> script);
  ~ScriptedServer();

  // The scripts that have begun.
  int Accepted() const { return accepted_; }
  // What a script has written may be read once it is counted here.
  int Finished() const { return finished_; }

 private:
  void Serve();

  const std::function<void(Connection&)> script_;
  std::atomic<bool> ending_ = false;
  std::atomic<int> accepted_ = 0;
  std::atomic<int> finished_ = 0;
  std::thread acceptor_{[this] { Serve(); }};
};

}  // namespace test
