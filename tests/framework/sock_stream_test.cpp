#include "framework/stream/sock_stream.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "framework/reactor/reactor.h"
#include "framework/stream/stream_decorator.h"
#include "platform/com/guard.h"
#include "tests/framework/threads.h"
#include "tests/support/loopback.h"
#include "tests/support/wait.h"

namespace {

// The thread whose next allocation fails, once.
std::atomic<DWORD> g_failingThread = 0;

}  // namespace

// All of this program's allocations come here, so that a test can have one fail where nothing else reaches. The
// library's own operator delete gives them back to free.
void* operator new(size_t size) {
  if (DWORD thread = GetCurrentThreadId(); g_failingThread.compare_exchange_strong(thread, 0)) throw std::bad_alloc{};
  if (void* const block = malloc(std::max<size_t>(size, 1))) return block;
  throw std::bad_alloc{};
}

namespace {

using std::string;
using test::Connection;
using test::ScriptedServer;
using test::WaitUntil;
using enum StreamEvent;

std::atomic<int> g_liveStreams;

// What the socket provider offers.
enum class Provider { Real, NoConnectEx, NoDisconnectEx, FailingConnectEx, EndlessDisconnectEx };

class TestStream : public CIOCPSockStream {
 public:
  explicit TestStream(Provider provider) : CIOCPSockStream{1}, provider_{provider} { ++g_liveStreams; }
  ~TestStream() override { --g_liveStreams; }

 private:
  LPFN_CONNECTEX GetConnectEx(SOCKET socket) override {
    if (provider_ == Provider::FailingConnectEx) return FailToConnect;
    return provider_ == Provider::NoConnectEx ? nullptr : CIOCPSockStream::GetConnectEx(socket);
  }
  LPFN_DISCONNECTEX GetDisconnectEx(SOCKET socket) override {
    if (provider_ == Provider::EndlessDisconnectEx) return WaitForThePeer;
    return provider_ == Provider::NoDisconnectEx ? nullptr : CIOCPSockStream::GetDisconnectEx(socket);
  }

  static BOOL PASCAL FailToConnect(SOCKET, const sockaddr*, int, void*, DWORD, DWORD*, OVERLAPPED*) {
    WSASetLastError(WSAENETUNREACH);
    return FALSE;
  }
  // As on Windows, where a graceful disconnect needs the peer.
  static BOOL PASCAL WaitForThePeer(SOCKET socket, OVERLAPPED* overlapped, DWORD, DWORD) {
    static char byte;
    WSABUF buffer{1, &byte};
    DWORD flags = 0;
    return WSARecv(socket, &buffer, 1, nullptr, &flags, overlapped, nullptr) == 0;
  }

  const Provider provider_;
};

// What a handler has heard. It outlives the stream.
struct Record {
  int operator[](StreamEvent event) const { return counts[static_cast<int>(event)]; }

  std::function<void(CIOCPSockStream&, StreamEvent)> react;
  std::array<std::atomic<int>, static_cast<int>(EndOfStream) + 1> counts{};  // The last event.
  string received, peeked;
  std::vector<int> piecesRead, piecesWritten;
  std::atomic<DWORD> inside = 0;
  std::atomic<int> overlaps = 0;
};

struct Recorder : IBaseStream::IBaseHandler, IReference {
  Recorder(IBaseStream*, Record& record) : record{record} {}

  bool OnEvent(IBaseStream* stream, StreamEvent event, IBuffer* buffer, int count) override {
    const DWORD outer = record.inside.exchange(GetCurrentThreadId());
    record.overlaps += outer != 0 && outer != GetCurrentThreadId();
    if (event == DataRead) record.piecesRead.push_back(count);
    if (event == DataRead) record.received.append(buffer->GetData() + buffer->GetLength() - count, count);
    if (event == PeekComplete) record.peeked.append(buffer->GetData(), count);
    if (event == DataWritten) record.piecesWritten.push_back(count);
    ++record.counts[static_cast<int>(event)];
    if (record.react) record.react(static_cast<CIOCPSockStream&>(*stream), event);
    record.inside = outer;
    return true;
  }

  Record& record;
};

void Echo(Connection& peer) {
  for (string bytes; !(bytes = peer.ReceiveSome()).empty();) peer.Send(bytes);
}

void Stall(Connection& peer) { peer.Stall(); }

// Has a receive pending, and sends until the peer takes no more.
void Flood(CIOCPSockStream& stream, StreamEvent event) {
  static const string kBytes(CIOCPTask::kMaxTransfer, 'x');
  if (event == Connected || event == ReadComplete) stream.Read(nullptr, 1000, kNoTimeout);
  if (event == Connected || event == WriteComplete) stream.WriteBytes(kBytes.data(), kBytes.size(), kNoTimeout);
}

void ReadOnly(CIOCPSockStream& stream, StreamEvent event) {
  if (event == Connected) stream.Read(nullptr, 1000, kNoTimeout);
}

// Waits until the writes have stopped for long enough to take the peer's window for full.
bool WaitUntilStuck(const Record& record) {
  int writes = 0;
  DWORD since = GetTickCount();
  return WaitUntil([&] {
    const int before = std::exchange(writes, record[WriteComplete]);
    if (writes != before || writes == 0) since = GetTickCount();
    return GetTickCount() - since > 300;
  });
}

class SockStream : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(reactor.Start(1)); }
  void TearDown() override {
    reactor.Stop();
    EXPECT_EQ(g_liveStreams.exchange(0), 0);
  }

  Record& NewRecord(decltype(Record::react) react = {}) {
    records.emplace_back().react = std::move(react);
    return records.back();
  }

  static Ref<CIOCPSockStream> NewStream(Record& record, Provider provider = Provider::Real) {
    const Ref<CIOCPSockStream> stream = MakeRef<TestStream>(provider);
    MakeStreamHandler<Recorder>(stream.Get(), record);
    return stream;
  }

  Ref<CIOCPSockStream> Connect(Record& record, const string& address, Provider provider = Provider::Real,
                               int timeout = 60'000) {
    const Ref<CIOCPSockStream> stream = NewStream(record, provider);
    EXPECT_TRUE(ConnectToAddress(stream, address, &reactor, timeout));
    return stream;
  }

  static bool AllStreamsEnd() {
    return WaitUntil([] { return g_liveStreams == 0; });
  }

  std::list<Record> records;
  CReactor_T<CIOCPTaskTracker> reactor;
};

TEST_F(SockStream, CarriesDataBothWaysInPiecesOfAtMost4096Bytes) {
  const string first = test::RandomBytes(9000), second = test::RandomBytes(300'000, 2);
  for (const Provider provider : {Provider::Real, Provider::NoConnectEx, Provider::NoDisconnectEx}) {
    SCOPED_TRACE(static_cast<int>(provider));
    const ScriptedServer server{Echo};
    Record& record = NewRecord();
    auto stream = Connect(record, server.Address(), provider);
    ASSERT_TRUE(provider == Provider::NoConnectEx ? record[Connected] : WaitUntil([&] { return record[Connected]; }));
    EXPECT_EQ(stream->GetPeerAddress(), server.Address());
    EXPECT_TRUE(stream->GetLocalAddress().starts_with("127.0.0.1:"));

    stream->Peek(nullptr, 5, kNoTimeout);
    stream->Read(nullptr, first.size() + second.size(), kNoTimeout);
    for (const string& bytes : {first, second}) stream->WriteBytes(bytes.data(), bytes.size(), kNoTimeout);
    ASSERT_TRUE(WaitUntil([&] { return record[ReadComplete] == 1 && record[WriteComplete] == 2; }));
    EXPECT_TRUE(record.received == first + second);
    EXPECT_EQ(record.peeked, first.substr(0, 5));
    EXPECT_LE(std::ranges::max(record.piecesRead), 4096);
    record.piecesWritten.resize(3);
    EXPECT_EQ(record.piecesWritten, (std::vector{4096, 4096, 808}));

    EXPECT_TRUE(stream->Close());
    EXPECT_FALSE(stream->Close());
    stream = nullptr;
    EXPECT_TRUE(AllStreamsEnd() && WaitUntil([&] { return server.Finished() == 1; }));
    EXPECT_EQ(record[Closed], 1);
  }
}

TEST_F(SockStream, KeepsItsBytesWhileAnotherThreadPumpsBesideTheWorker) {
  const string bytes = test::RandomBytes(3000);
  const ScriptedServer server{Echo};
  Record& record = NewRecord();
  const auto stream = Connect(record, server.Address());
  ASSERT_TRUE(WaitUntil([&] { return record[Connected]; }));
  for (const char& byte : bytes) {
    stream->WriteBytes(&byte, 1, kNoTimeout);
    stream->Read(nullptr, 1, kNoTimeout);
  }
  while (stream->IsOpen() && record[ReadComplete] < std::ssize(bytes))
    stream->PumpRead(false), stream->PumpWrite(false);
  EXPECT_TRUE(record.received == bytes);
}

TEST_F(SockStream, EndsWithOneClosedEventHoweverThePeerLeaves) {
  const std::function<void(Connection&)> kScripts[] = {
      [](Connection& peer) { peer.Receive(1), peer.Reset(); },
      [](Connection& peer) { peer.HalfClose(), peer.Stall(); },
      [](Connection& peer) { peer.Receive(10'000); },
  };
  for (const Provider provider : {Provider::Real, Provider::NoDisconnectEx}) {
    for (const auto& script : kScripts) {
      const ScriptedServer server{script};
      Connect(NewRecord(Flood), server.Address(), provider);
      EXPECT_TRUE(AllStreamsEnd()) << &script - kScripts;
    }
  }
  for (const Record& record : records) EXPECT_TRUE(record[Connected] == 1 && record[Closed] == 1);
}

// Only a receive that completes with no bytes is the peer's orderly end, however the stream was connected.
TEST_F(SockStream, TellsThePeersOrderlyEndFromAResetAfterAllThatItSent) {
  for (const Provider provider : {Provider::Real, Provider::NoConnectEx}) {
    for (const bool orderly : {true, false}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(provider) << (orderly ? " orderly" : " reset"));
      const ScriptedServer server{[&](Connection& peer) {
        peer.Send("last");
        orderly ? peer.HalfClose() : peer.Reset();
        peer.ReceiveToEnd();
      }};
      Record* record = nullptr;
      string heard;
      record = &NewRecord([&](CIOCPSockStream& stream, StreamEvent event) {
        ReadOnly(stream, event);
        if (event == EndOfStream) heard = record->received;
      });
      Connect(*record, server.Address(), provider);
      EXPECT_TRUE(AllStreamsEnd());
      EXPECT_EQ((*record)[EndOfStream], orderly ? 1 : 0);
      EXPECT_EQ((*record)[Closed], 1);
      EXPECT_EQ(heard, orderly ? "last" : "");
    }
  }
}

// A receive that was under way when the peer ended tells that end by its own result. The only worker is held until
// the reset has followed the end, so that the receive's completion is taken after both, however the stream connected.
TEST_F(SockStream, AnOrderlyEndStaysOrderlyThoughAResetFollowsItBeforeTheCompletionIsTaken) {
  const test::Listener silent;
  for (const Provider provider : {Provider::Real, Provider::NoConnectEx}) {
    SCOPED_TRACE(static_cast<int>(provider));
    std::atomic<bool> held = false, reset = false;
    const ScriptedServer server{[&](Connection& peer) {
      peer.Stall(held);
      peer.HalfClose();
      peer.Reset();
      reset = true;
    }};
    Record& record = NewRecord(ReadOnly);
    Connect(record, server.Address(), provider);
    ASSERT_TRUE(WaitUntil([&] { return record[Connected]; }));
    // Runs once the worker has left the handler that posted the receive.
    Record& holder = NewRecord([&](CIOCPSockStream&, StreamEvent event) {
      if (event != Connected) return;
      held = true;
      EXPECT_TRUE(WaitUntil([&] { return reset.load(); }));
    });
    const auto holding = Connect(holder, silent.Address());
    ASSERT_TRUE(WaitUntil([&] { return record[Closed] == 1; }));
    EXPECT_EQ(record[EndOfStream], 1);
    holding->Close();
  }
  EXPECT_TRUE(AllStreamsEnd());
}

TEST_F(SockStream, ClosesBehindASendThatAStalledPeerNeverTakes) {
  const ScriptedServer server{Stall};
  Record& record = NewRecord(Flood);
  auto stream = Connect(record, server.Address(), Provider::Real);
  ASSERT_TRUE(WaitUntilStuck(record));
  EXPECT_EQ(record[Closed], 0);
  std::exchange(stream, nullptr)->Close();
  EXPECT_TRUE(AllStreamsEnd());
  EXPECT_EQ(record[Closed], 1);
}

// From a thread without a slot, the close is left to the workers, which takes memory.
TEST_F(SockStream, ACloseThatCannotBeLeftToTheWorkersLeavesTheStreamOpenToBeClosedAgain) {
  const ScriptedServer server{Echo};
  Record& record = NewRecord();
  auto stream = Connect(record, server.Address());
  ASSERT_TRUE(WaitUntil([&] { return record[Connected]; }));
  g_failingThread = GetCurrentThreadId();
  bool closed = true;
  com::Guard([&] { closed = stream->Close(); });
  ASSERT_FALSE(closed || stream->IsClosed());

  stream->Read(nullptr, 4, kNoTimeout);
  stream->WriteBytes("ping", 4, kNoTimeout);
  EXPECT_TRUE(WaitUntil([&] { return record.received == "ping"; }));
  ASSERT_TRUE(std::exchange(stream, nullptr)->Close());
  EXPECT_TRUE(AllStreamsEnd());
  EXPECT_EQ(record[Closed], 1);
}

TEST_F(SockStream, ReportsAConnectionThatIsRefusedOrUnansweredByClosing) {
  const test::BlackHole hole;
  Connect(NewRecord(), test::RefusingAddress(), Provider::Real, kNoTimeout);
  Connect(NewRecord(), hole.Address(), Provider::Real, 100);
  Connect(NewRecord(), hole.Address(), Provider::Real, 0);
  EXPECT_FALSE(
      ConnectToAddress(NewStream(NewRecord(), Provider::FailingConnectEx), hole.Address(), &reactor, kNoTimeout));
  EXPECT_TRUE(AllStreamsEnd());
  for (const Record& record : records) EXPECT_TRUE(record[Connected] == 0 && record[Closed] == 1);
}

TEST_F(SockStream, AConnectionMadeWhileTheWorkerWasBusyDoesNotTimeOut) {
  const test::Listener listener;
  Record& late = NewRecord();
  Record& busy = NewRecord([&](CIOCPSockStream&, StreamEvent event) {
    if (event != Connected) return;
    const auto stream = Connect(late, listener.Address(), Provider::Real, 1000);
    EXPECT_TRUE(WaitUntil([&] { return stream->IsTimedOut(GetTickCount() - 100); }));
  });
  Connect(busy, listener.Address());
  EXPECT_TRUE(WaitUntil([&] { return late[Connected] + late[Closed]; }));
  EXPECT_EQ(late[Closed], 0);
}

TEST_F(SockStream, AHandlerMayWaitForOtherStreamsWhileTheOtherWorkersServeThem) {
  const ScriptedServer server{Echo};
  const test::BlackHole hole;
  for (const unsigned workers : {2u, 4u}) {
    SCOPED_TRACE(workers);
    reactor.Stop();
    ASSERT_TRUE(reactor.Start(workers));
    Record& echoed = NewRecord();
    const auto other = Connect(echoed, server.Address());
    ASSERT_TRUE(WaitUntil([&] { return echoed[Connected]; }));

    // A completion of another stream, and a timer: the connect time-out of a third.
    Record& unanswered = NewRecord();
    std::atomic<bool> done = false, served = false;
    Record& waiting = NewRecord([&](CIOCPSockStream&, StreamEvent event) {
      if (event != Connected) return;
      other->Read(nullptr, 4, kNoTimeout);
      other->WriteBytes("ping", 4, kNoTimeout);
      Connect(unanswered, hole.Address(), Provider::Real, 1000);
      served = WaitUntil([&] { return echoed[ReadComplete] == 1 && unanswered[Closed] == 1; });
      done = true;
    });
    Connect(waiting, server.Address());
    ASSERT_TRUE(WaitUntil([&] { return done.load(); }));
    EXPECT_TRUE(served);
    EXPECT_EQ(echoed.received, "ping");
  }
}

TEST_F(SockStream, TheBlockingConnectFailsWithoutAnEvent) {
  const test::BlackHole hole;
  Record& record = NewRecord();
  for (const auto& [address, timeout] : {std::pair{hole.Address(), 100}, {test::RefusingAddress(), kNoTimeout}})
    EXPECT_FALSE(ConnectToAddress(NewStream(record, Provider::NoConnectEx), address, &reactor, timeout));
  EXPECT_EQ(record[Connected] + record[Closed], 0);
}

TEST_F(SockStream, ConnectsToTheNamedPortOrNotAtAll) {
  const test::Listener listener;
  const int port = ntohs(listener.SocketAddress().sin_port);
  const auto withPort = [](const string& host, int64_t number) { return host + ':' + std::to_string(number); };
  const auto padded = [&](size_t length) {
    string address = listener.Address();
    return address.insert(address.find(':') + 1, length - address.size(), '0');
  };

  Record& record = NewRecord();
  for (const string& address :
       {string{"127.0.0.1"}, withPort("127.0.0.1", port + 65536), withPort("127.0.0.1", port - 65536),
        withPort("127.0.0.1", port + (1LL << 32)), padded(127) + '9', padded(128), withPort(string(127, 'a'), port),
        withPort("no..such..name", port), withPort("", port)})
    EXPECT_FALSE(ConnectToAddress(NewStream(record), address, &reactor, kNoTimeout)) << address;
  EXPECT_FALSE(ConnectToAddress(NewStream(record), listener.Address(), nullptr, kNoTimeout));
  EXPECT_FALSE(listener.HasCaller());
  EXPECT_EQ(g_liveStreams + record[Closed], 0);

  for (const string& address : {withPort("localhost", port), padded(127), listener.Address() + string(200, '/')}) {
    Record& connected = NewRecord();
    Connect(connected, address);
    EXPECT_TRUE(WaitUntil([&] { return connected[Connected]; })) << address;
  }
}

TEST_F(SockStream, AHandlerThatThrowsCostsOnlyItsOwnStream) {
  const ScriptedServer server{Echo};
  Record& bystander = NewRecord(Flood);
  Connect(bystander, server.Address());
  for (const StreamEvent fatal : {Connected, DataRead, WriteComplete}) {
    Record& record = NewRecord([fatal](CIOCPSockStream& stream, StreamEvent event) {
      if (event == fatal || event == Closed) throw std::bad_alloc{};
      Flood(stream, event);
    });
    Connect(record, server.Address());
    EXPECT_TRUE(WaitUntil([] { return g_liveStreams == 1; }));
    EXPECT_EQ(record[Closed], 1);
  }
  const int reads = bystander[DataRead];
  EXPECT_TRUE(WaitUntil([&] { return bystander[DataRead] > reads; }));
}

TEST_F(SockStream, AStopEndsEveryStreamWhateverItWaitsFor) {
  const ScriptedServer stalled{Stall}, echo{Echo};
  const test::BlackHole hole;
  Record& stuck = NewRecord(Flood);
  Connect(stuck, stalled.Address());
  Connect(NewRecord(ReadOnly), stalled.Address());
  Connect(NewRecord(), hole.Address());
  Record& lingering = NewRecord();
  auto closing = Connect(lingering, stalled.Address(), Provider::EndlessDisconnectEx);
  ASSERT_TRUE(WaitUntil([&] { return lingering[Connected]; }));
  std::exchange(closing, nullptr)->Close();
  ASSERT_TRUE(WaitUntilStuck(stuck));
  const auto kept = Connect(NewRecord(Flood), echo.Address());
  for (const Record& record : records) EXPECT_EQ(record[Closed], 0);

  EXPECT_TRUE(reactor.Stop());
  EXPECT_EQ(g_liveStreams, 1);
  EXPECT_TRUE(kept->IsClosed());
  for (const Record& record : records) EXPECT_EQ(record[Closed], 1);
  EXPECT_FALSE(ConnectToAddress(NewStream(NewRecord()), echo.Address(), &reactor, kNoTimeout));
}

TEST_F(SockStream, AStopRightAfterTheStartLeavesNoStream) {
  const test::Listener listener;
  for (int round = 0; round < 100; ++round) {
    Connect(NewRecord(ReadOnly), listener.Address());
    reactor.Stop();
    ASSERT_EQ(g_liveStreams, 0);
    ASSERT_EQ(records.back()[Closed], 1);
    reactor.Start(1 + round % 3);
  }
}

TEST_F(SockStream, LivesUntilItsReceiveHasEndedWhenItIsUnregisteredFromOutside) {
  const ScriptedServer server{[](Connection& peer) { peer.ReceiveToEnd(), peer.Stall(); }};
  Record& record = NewRecord(ReadOnly);
  Connect(record, server.Address());
  ASSERT_TRUE(WaitUntil([&] { return record[Connected]; }));
  reactor.Unregister(1);
  EXPECT_TRUE(AllStreamsEnd());
  EXPECT_EQ(record[Closed], 1);
}

TEST_F(SockStream, FourWorkersServeAHundredStreamsThatOtherThreadsCloseAtRandom) {
  reactor.Stop();
  ASSERT_TRUE(reactor.Start(4));
  const ScriptedServer server{Echo};
  std::vector<Record*> mine;
  while (mine.size() < 100) mine.push_back(&NewRecord(Flood));

  constexpr int kClosers = 10;
  test::OnThreads(kClosers, [&](int closer) {
    std::mt19937 draw(closer);
    std::vector<std::pair<Ref<CIOCPSockStream>, Record*>> streams;
    for (size_t i = closer; i < mine.size(); i += kClosers)
      streams.emplace_back(Connect(*mine[i], server.Address(), i % 3 ? Provider::Real : Provider::NoDisconnectEx),
                           mine[i]);
    std::ranges::shuffle(streams, draw);
    for (auto& [stream, record] : streams) {
      const int reads = (*record)[DataRead] + draw() % 8;
      EXPECT_TRUE(WaitUntil([&] { return (*record)[DataRead] >= reads; }));
      EXPECT_TRUE(std::exchange(stream, nullptr)->Close());
    }
  });
  EXPECT_TRUE(AllStreamsEnd());
  for (const Record& record : records) EXPECT_TRUE(record[Closed] == 1 && record.overlaps == 0);
}

}  // namespace
