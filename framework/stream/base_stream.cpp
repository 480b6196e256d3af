#include "framework/stream/base_stream.h"

#include <span>

#include "framework/core/startup.h"

// The right to run one pump. It is given up under the same lock that finds nothing more to do, so that no request and
// no completion can slip in between, and also when a notification throws.
class CBaseStream::PumpClaim {
 public:
  // A completion that finds the pump busy leaves a note for the thread that runs it.
  PumpClaim(CCrtSection& lock, Channel& channel, bool fromCompletion) : lock_{lock}, channel_{channel} {
    const CLockGuard guard{lock_};
    held_ = !std::exchange(channel_.busy, true);
    if (!held_ && fromCompletion) channel_.again = true;
  }
  PumpClaim(const PumpClaim&) = delete;
  PumpClaim& operator=(const PumpClaim&) = delete;
  ~PumpClaim() {
    if (held_) GiveUp();
  }

  bool IsHeld() const noexcept { return held_; }

  // Sees to it that there is a current request, or gives the pump up.
  bool TakeRequest() {
    const CLockGuard guard{lock_};
    if (channel_.current.remaining != 0) return true;
    if (channel_.queue.empty()) {
      GiveUp();
      return false;
    }
    channel_.current = std::move(channel_.queue.front());
    channel_.queue.pop_front();
    return true;
  }

  // The transport has nothing now: gives the pump up, unless a completion has come meanwhile.
  void Pause() {
    const CLockGuard guard{lock_};
    if (!std::exchange(channel_.again, false)) GiveUp();
  }

 private:
  void GiveUp() {
    const CLockGuard guard{lock_};
    held_ = channel_.busy = false;
  }

  CCrtSection& lock_;
  Channel& channel_;
  bool held_;
};

CBaseStream::CBaseStream(int kind, bool connected) : alloctor_{g_pStreamAlloctor}, connected_{connected}, kind_{kind} {}

bool CBaseStream::SetThreadSafty(::IThreadSafty* lock) {
  if (lock) threadSafty_ = lock;
  return lock != nullptr;
}

int CBaseStream::SetConnectTimeout(int timeout) {
  const CLockGuard guard{lock_};
  connectDeadline_ = {timeout};
  return timeout;
}

int CBaseStream::GetConnectTimeout() {
  const CLockGuard guard{lock_};
  return connectDeadline_.timeout;
}

DWORD CBaseStream::GetRemainingTime(DWORD now) {
  const CLockGuard guard{lock_};
  if (!connected_) return connectDeadline_.TimeLeft(now);
  for (const IO_REQUEST* const request : {&reads_.current, &writes_.current}) {
    if (request->deadline.IsSet() && request->remaining != 0) return request->deadline.TimeLeft(now);
  }
  return INFINITE;
}

bool CBaseStream::AllocBuffer(Ref<IBuffer>* buffer, uint32_t size) {
  if (!buffer) return false;
  *buffer = nullptr;
  if (alloctor_) *buffer = alloctor_->Alloc(size);
  return static_cast<bool>(*buffer);
}

int CBaseStream::Write(IBuffer* buffer, int length, int timeout) {
  const BUFFER_ITEM item{buffer, length};
  return CBaseStream::WriteV(&item, 1, timeout);
}

int CBaseStream::WriteV(const BUFFER_ITEM* items, unsigned count, int timeout) {
  if (!IsOpen()) return kNotOpen;
  std::list<IO_REQUEST> requests;
  for (const BUFFER_ITEM& item : std::span{items, count})
    requests.emplace_back(Operation::Write, item.buffer, item.length, timeout);
  Queue(writes_, std::move(requests));
  return PumpWrite(false);
}

int CBaseStream::WriteBytes(const void* bytes, int length, int timeout) {
  if (!IsOpen()) return kNotOpen;
  if (!bytes && length == 0) return Write(nullptr, 0, kNoTimeout);
  Ref<IBuffer> buffer;
  if (length < 0 || !AllocBuffer(&buffer, length)) return kNotOpen;
  CopyToBuffer(*buffer, bytes, length);
  return Write(buffer.Get(), length, timeout);
}

int CBaseStream::QueueRead(IBuffer* buffer, int length, int timeout, bool peek) {
  if (!IsOpen()) return kNotOpen;
  Ref<IBuffer> target = buffer;
  if (length <= 0 || (!target && !AllocBuffer(&target, length))) return 0;
  Queue(reads_, {{peek ? Operation::Peek : Operation::Read, target.Get(), length, timeout}});
  return PumpRead(false);
}

void CBaseStream::Queue(Channel& channel, std::list<IO_REQUEST> requests) {
  const CLockGuard guard{lock_};
  channel.queue.splice(channel.queue.end(), requests);
}

int CBaseStream::Pump(Channel& channel, bool fromCompletion) {
  if (!IsOpen()) return kNotOpen;
  uint32_t total = 0;
  for (PumpClaim claim{lock_, channel, fromCompletion}; claim.IsHeld() && IsOpen() && claim.TakeRequest();) {
    uint32_t count = 0;
    if (!Attempt(channel.current, count)) {
      Close();
    } else if (count == 0 && channel.current.remaining != 0) {
      claim.Pause();
    } else {
      total += count;
      Advance(channel.current, count);
    }
  }
  return static_cast<int>(total);
}

// False if the request cannot be served.
bool CBaseStream::Attempt(const IO_REQUEST& request, uint32_t& count) {
  if (!request.buffer) return false;
  if (request.remaining == 0) return true;
  const DWORD now = GetTickCount();
  if (request.deadline.HasPassed(now)) return false;

  const IBuffer& buffer = *request.buffer;
  const uint32_t offset = request.operation == Operation::Write ? request.transferred : buffer.GetLength();
  if (uint64_t{offset} + request.remaining > buffer.GetCapacity()) return false;

  char* const data = buffer.GetData() + offset;
  const DWORD timeLeft = request.deadline.TimeLeft(now);
  if (request.operation == Operation::Write) return SendSome(data, request.remaining, count, timeLeft);
  if (request.operation == Operation::Peek) return PeekSome(data, request.remaining, count, timeLeft);
  return RecvSome(data, request.remaining, count, timeLeft);
}

// Books the bytes that the transport has moved, and tells of them.
void CBaseStream::Advance(IO_REQUEST& request, uint32_t count) {
  const Ref<IBuffer> buffer = request.buffer;
  {
    const CLockGuard guard{lock_};
    request.transferred += count;
    request.remaining = request.operation == Operation::Peek ? 0 : request.remaining - count;
    if (request.remaining == 0) request.buffer = nullptr;
  }
  if (request.operation != Operation::Write) buffer->SetLength(buffer->GetLength() + count);

  switch (request.operation) {
    case Operation::Read:
      OnDataRead(buffer.Get(), count);
      if (request.remaining == 0) OnReadComplete(buffer.Get(), request.transferred);
      break;
    case Operation::Peek: OnPeekComplete(buffer.Get(), request.transferred); break;
    case Operation::Write:
      if (count != 0) OnDataWritten(buffer.Get(), count);
      if (request.remaining == 0) OnWriteComplete(buffer.Get(), request.transferred);
      break;
  }
}
