#include "framework/stream/base_stream.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <thread>

#include "framework/core/startup.h"
#include "framework/stream/stream_decorator.h"
#include "tests/support/wait.h"

namespace {

using std::string;

// A stream whose transport is two strings, and whose notifications go to a log.
struct MemoryStream : CBaseStream {
  explicit MemoryStream(bool connected = true) : CBaseStream{0, connected} {}

  bool PeekSome(char* destination, uint32_t length, uint32_t& count, DWORD) override {
    count = arrivals.empty() ? 0 : static_cast<uint32_t>(arrivals.front().copy(destination, length));
    if (count == 0 && onNothing) std::exchange(onNothing, {})();
    return works;
  }
  bool RecvSome(char* destination, uint32_t length, uint32_t& count, DWORD timeLeft) override {
    PeekSome(destination, length, count, timeLeft);
    if (count != 0 && arrivals.front().erase(0, count).empty()) arrivals.pop_front();
    return works;
  }
  bool SendSome(const char* source, uint32_t length, uint32_t& count, DWORD) override {
    count = std::min({length, room, 4u});
    room -= count;
    sent.append(source, count);
    return works;
  }

  bool OnDataRead(IBuffer*, uint32_t count) override { return Log("+" + std::to_string(count)); }
  bool OnDataWritten(IBuffer*, uint32_t count) override { return Log("-" + std::to_string(count)); }
  bool OnWriteComplete(IBuffer*, uint32_t total) override { return Log("wrote:" + std::to_string(total)); }
  bool OnPeekComplete(IBuffer* buffer, uint32_t) override { return Log("peeked:" + Text(buffer)); }
  bool OnReadComplete(IBuffer* buffer, uint32_t) override {
    if (onRead) std::exchange(onRead, {})();
    return Log("read:" + Text(buffer));
  }

  static string Text(IBuffer* buffer) { return {buffer->GetData(), buffer->GetLength()}; }
  bool Log(const string& entry) { return !(log += entry + ' ').empty(); }

  std::deque<string> arrivals;
  uint32_t room = 0;
  bool works = true;
  std::function<void()> onNothing, onRead;
  string sent, log;
};

Ref<IBuffer> BufferOf(std::string_view text, uint32_t capacity) {
  Ref<IBuffer> buffer = g_pStreamAlloctor->Alloc(capacity);
  CopyToBuffer(*buffer, text.data(), static_cast<uint32_t>(text.size()));
  return buffer;
}

class BaseStream : public testing::Test {
 protected:
  const Ref<MemoryStream> stream = MakeRef<MemoryStream>();
};

TEST_F(BaseStream, ServesReadsAndPeeksInOrderAndPieceByPiece) {
  EXPECT_EQ(stream->Read(nullptr, 0, kNoTimeout), 0);
  EXPECT_EQ(stream->Peek(nullptr, 10, kNoTimeout), 0);
  EXPECT_EQ(stream->Read(BufferOf(">", 11).Get(), 10, kNoTimeout), 0);
  stream->arrivals = {"abc", "defghijk"};
  EXPECT_EQ(stream->PumpRead(true), 13);
  EXPECT_EQ(stream->Read(nullptr, 1, kNoTimeout), 1);
  EXPECT_EQ(stream->log, "peeked:abc +3 +7 read:>abcdefghij +1 read:k ");
}

TEST_F(BaseStream, WritesInOrderAndClosesBehindTheLastWrite) {
  const Ref<IBuffer> first = BufferOf("abcdef", 6), second = BufferOf("ghXX", 4);
  const BUFFER_ITEM items[] = {{first.Get(), 6}, {first.Get(), 0}, {second.Get(), 2}};
  stream->room = 5;
  EXPECT_EQ(stream->WriteV(items, 3, kNoTimeout), 5);
  stream->WriteBytes("i", 1, kNoTimeout);
  stream->WriteBytes(nullptr, 0, 0);
  EXPECT_TRUE(stream->IsOpen());

  stream->room = 100;
  EXPECT_EQ(stream->PumpWrite(true), 4);
  EXPECT_EQ(stream->sent, "abcdefghi");
  EXPECT_EQ(stream->log, "-4 -1 -1 wrote:6 wrote:0 -2 wrote:2 -1 wrote:1 ");
  EXPECT_FALSE(stream->Close());
  EXPECT_EQ(stream->Write(first.Get(), 1, kNoTimeout), IBaseStream::kNotOpen);
  EXPECT_EQ(stream->Read(nullptr, 1, kNoTimeout), IBaseStream::kNotOpen);
}

TEST_F(BaseStream, ClosesRatherThanLeaveABufferOrOutlastAFailure) {
  const std::function<void(MemoryStream&)> kRequests[] = {
      [](auto& s) { s.Read(BufferOf("", 8).Get(), 10, kNoTimeout); },
      [](auto& s) { s.Read(BufferOf("abc", 8).Get(), 6, kNoTimeout); },
      [](auto& s) { s.Write(BufferOf("abc", 3).Get(), 4, kNoTimeout); },
      [](auto& s) { s.Write(BufferOf("abc", 3).Get(), -1, kNoTimeout); },
      [](auto& s) { s.Write(nullptr, 1, kNoTimeout); },
      [](auto& s) { s.works = false, s.Read(nullptr, 1, kNoTimeout); },
  };
  for (const auto& request : kRequests) {
    const auto fresh = MakeRef<MemoryStream>();
    fresh->arrivals = {"0123456789"};
    fresh->room = 100;
    request(*fresh);
    EXPECT_TRUE(fresh->IsClosed()) << &request - kRequests;
    EXPECT_EQ(fresh->log + fresh->sent, "") << &request - kRequests;
  }
}

TEST_F(BaseStream, ARequestPastItsDeadlineClosesTheStreamWhenItIsNextPumped) {
  EXPECT_EQ(stream->GetRemainingTime(GetTickCount()), INFINITE);
  stream->WriteBytes("a", 1, 600'000);
  EXPECT_NEAR(stream->GetRemainingTime(GetTickCount()), 600'000, 60'000);
  stream->Read(nullptr, 1, 200);
  ASSERT_TRUE(test::WaitUntil([&] { return stream->IsTimedOut(GetTickCount() - 1); }));
  stream->arrivals = {"a"};
  stream->PumpRead(true);
  EXPECT_TRUE(stream->IsClosed());
  EXPECT_EQ(stream->log, "");

  const auto connecting = MakeRef<MemoryStream>(false);
  EXPECT_EQ(connecting->GetRemainingTime(GetTickCount()), INFINITE);
  connecting->SetConnectTimeout(500);
  EXPECT_TRUE(connecting->IsTimedOut(GetTickCount() + 500));
}

TEST(Deadline, HoldsWhereverTheTickCountWraps) {
  for (const DWORD start : {100ul, 0x7FFF'FFF0ul, 0xFFFF'FE0Cul, 0xFFFF'FFF0ul}) {
    const Deadline deadline{500, start};
    EXPECT_EQ(deadline.TimeLeft(start - 1), 501u) << start;
    EXPECT_EQ(deadline.TimeLeft(start + 10), 490u) << start;
    EXPECT_EQ(deadline.TimeLeft(start + 600), 0u) << start;
    EXPECT_FALSE(deadline.HasPassed(start + 10) || deadline.HasPassed(start + 500)) << start;
    EXPECT_TRUE(deadline.HasPassed(start + 501)) << start;
  }
}

TEST_F(BaseStream, ACompletionDuringAnAttemptIsNotLostNorIsTheRequestThatFollows) {
  stream->onNothing = [&] {
    std::jthread{[&] {
      stream->arrivals = {"ab"};
      EXPECT_EQ(stream->PumpRead(true), 0);
    }};
  };
  stream->onRead = [&] { stream->Read(nullptr, 1, kNoTimeout); };
  EXPECT_EQ(stream->Read(nullptr, 1, kNoTimeout), 2);
  EXPECT_EQ(stream->log, "+1 read:a +1 read:b ");
}

TEST_F(BaseStream, ANotificationThatThrowsGivesThePumpUp) {
  stream->arrivals = {"ab"};
  stream->onRead = [] { throw std::bad_alloc{}; };
  EXPECT_THROW(stream->Read(nullptr, 1, kNoTimeout), std::bad_alloc);
  EXPECT_EQ(stream->Read(nullptr, 1, kNoTimeout), 1);
}

TEST(StreamDecorator, HandlerAndStreamKeepEachOtherAliveAndEndTogether) {
  struct Handler : IBaseStream::IBaseHandler, IReference {
    Handler(IBaseStream*, std::shared_ptr<int> life) : life{std::move(life)} {}
    bool OnEventRef(Ref<IBaseStream> stream, StreamEvent, Ref<IBuffer>) override { return stream->IsOpen(); }
    std::shared_ptr<int> life;
  };
  const auto life = std::make_shared<int>();
  EXPECT_FALSE(MakeStreamHandler<Handler>(static_cast<IBaseStream*>(nullptr), life).handler);

  auto handle = MakeStreamHandler<Handler>(MakeRef<MemoryStream>().Get(), life);
  EXPECT_TRUE(handle.stream->GetHandler()->OnEvent(handle.stream, StreamEvent::Connected, nullptr, 0));
  Ref<IBaseStream> stream = handle.stream;
  handle = {};
  EXPECT_EQ(life.use_count(), 2);
  stream = nullptr;
  EXPECT_EQ(life.use_count(), 1);

  MakeStreamHandler<Handler>(MakeRef<MemoryStream>().Get(), life);
  EXPECT_EQ(life.use_count(), 1);
}

}  // namespace
