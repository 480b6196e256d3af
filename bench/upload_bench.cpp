// Sends the same bytes to the same loopback server three ways: with the registered control, with a bare completion-port
// loop of 4,096-byte sends from memory, and with WinHTTP. Then watches the process while the control uploads 256 MiB.
#include <windows.h>

#include <psapi.h>
#include <winhttp.h>

#include <algorithm>
#include <chrono>

#include "tests/support/files.h"
#include "tests/support/loopback.h"
#include "tests/support/upload_host.h"
#include "tests/support/wait.h"

namespace {

constexpr DWORD kMiB = 1024 * 1024;
constexpr DWORD kPiece = 4096;
constexpr DWORD kTimedSize = 8 * kMiB;
constexpr int kRounds = 31;
constexpr double kTargetRatio = 1.15;
constexpr double kTargetGrowthMiB = 4;

void Discard(test::Connection& client) {
  size_t left = test::AnnouncedLength(client.ReceiveHead());
  for (size_t count = 1; left != 0 && count != 0; left -= count) count = std::min(client.ReceiveSome().size(), left);
  client.Send(test::HttpResponse(""));
}

void SendBare(const test::Listener& server) {
  const Socket socket{WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_OVERLAPPED)};
  ASSERT_EQ(connect(socket.Get(), reinterpret_cast<const sockaddr*>(&server.SocketAddress()), sizeof(sockaddr_in)), 0);
  const win::Handle port{CreateIoCompletionPort(reinterpret_cast<HANDLE>(socket.Get()), nullptr, 1, 0)};
  const auto send = [&](std::string& bytes) {
    WSABUF buffer{static_cast<ULONG>(bytes.size()), bytes.data()};
    OVERLAPPED overlapped{}, *completed;
    DWORD count;
    ULONG_PTR key;
    return IsUnderWay(WSASend(socket.Get(), &buffer, 1, nullptr, 0, &overlapped, nullptr) == 0) &&
           GetQueuedCompletionStatus(port, &count, &key, &completed, INFINITE) && count == bytes.size();
  };
  std::string head = "POST / HTTP/1.1\r\nContent-Length: " + std::to_string(kTimedSize) + "\r\n\r\n";
  std::string piece(kPiece, 'x');
  ASSERT_TRUE(send(head));
  for (DWORD sent = 0; sent < kTimedSize; sent += kPiece) ASSERT_TRUE(send(piece));
  ASSERT_GT(recv(socket.Get(), piece.data(), kPiece, 0), 0);
}

void SendWithWinHttp(const test::Listener& server) {
  using Internet = win::Unique<HINTERNET, WinHttpCloseHandle>;
  const Internet session{WinHttpOpen(L"bench", WINHTTP_ACCESS_TYPE_NO_PROXY, nullptr, nullptr, 0)};
  const Internet connection{WinHttpConnect(session, L"127.0.0.1", ntohs(server.SocketAddress().sin_port), 0)};
  const Internet request{WinHttpOpenRequest(connection, L"POST", L"/", nullptr, nullptr, nullptr, 0)};
  ASSERT_TRUE(WinHttpSendRequest(request, nullptr, 0, nullptr, 0, kTimedSize, 0));
  const std::string piece(kPiece, 'x');
  for (DWORD sent = 0, count = 0; sent < kTimedSize; sent += count)
    ASSERT_TRUE(WinHttpWriteData(request, piece.data(), kPiece, &count));
  ASSERT_TRUE(WinHttpReceiveResponse(request, nullptr));
}

template <class Work>
double Seconds(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>{std::chrono::steady_clock::now() - start}.count();
}

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

double ResidentMiB() {
  PROCESS_MEMORY_COUNTERS memory{};
  EXPECT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory) && memory.WorkingSetSize != 0);
  return static_cast<double>(memory.WorkingSetSize) / kMiB;
}

class UploadBench : public test::RegisteredServer {
 protected:
  UploadBench() { test::WriteBytes(file, test::RandomBytes(kTimedSize)); }

  // Sleeps in GetMessage, as a host does, and so takes no processor from the worker.
  void Upload(test::UploadHost& host) {
    host.sink.ended.clear();
    ASSERT_EQ(host.NewItem().Start(server.WideAddress(), file), S_OK);
    for (MSG message; host.sink.ended.empty() && GetMessageW(&message, nullptr, 0, 0);) DispatchMessageW(&message);
  }

  const test::TempFolder folder;
  const std::filesystem::path file = folder / L"file";
  const test::ScriptedServer server{Discard};
};

// The three take turns, and each round has its own ratio, so that a change in the machine's load hits all alike.
TEST_F(UploadBench, Speed) {
  test::UploadHost host;
  std::vector<double> bare, control, winHttp, ratios;
  for (int round = 0; round < kRounds; ++round) {
    bare.push_back(Seconds([&] { SendBare(server); }));
    control.push_back(Seconds([&] { Upload(host); }));
    test::PumpMessages();
    winHttp.push_back(Seconds([&] { SendWithWinHttp(server); }));
    ratios.push_back(control.back() / bare.back());
  }
  for (const auto& [name, times] : {std::pair{"bare loop", bare}, {"control", control}, {"WinHTTP", winHttp}})
    printf("%-10s %6.1f MiB/s\n", name, kTimedSize / kMiB / Median(times));
  printf("control / bare loop: %.2f (target: at most %.2f)\n", Median(ratios), kTargetRatio);
  EXPECT_LE(Median(ratios), kTargetRatio);
}

TEST_F(UploadBench, Memory) {
  test::UploadHost host;
  Upload(host);  // COM loads what it needs for events.
  std::filesystem::resize_file(file, 256 * kMiB);

  const double before = ResidentMiB();
  double peak = before;
  std::jthread watcher{[&](std::stop_token stop) {
    for (; !stop.stop_requested(); Sleep(50)) peak = std::max(peak, ResidentMiB());
  }};
  Upload(host);
  watcher = {};
  printf("growth while uploading 256 MiB: %.2f MiB (target: less than %.0f)\n", peak - before, kTargetGrowthMiB);
  EXPECT_LT(peak - before, kTargetGrowthMiB);
}

}  // namespace
