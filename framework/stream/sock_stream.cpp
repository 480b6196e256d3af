// Receiving, sending and closing.
#include "framework/stream/sock_stream.h"

#include "platform/com/guard.h"

void CIOCPSockStream::READ_TASK::OnComplete(Result result) {
  if (result.transferred != 0) {
    stream.PumpRead(true);
    return;
  }
  if (stream.IsEndedInOrder(result)) stream.Raise(StreamEvent::EndOfStream);
  stream.Close();
}

void CIOCPSockStream::WRITE_TASK::OnComplete(Result result) {
  if (result.ok && !stream.IsConnected()) {
    stream.FinishConnect();
  } else if (result.ok && result.transferred != 0) {
    stream.PumpWrite(true);
  } else {
    stream.Close();
  }
}

std::string CIOCPSockStream::GetLocalAddress() {
  const CLockGuard guard{lock_};
  return localAddress_;
}

std::string CIOCPSockStream::GetPeerAddress() {
  const CLockGuard guard{lock_};
  return peerAddress_;
}

CIOCPTaskTracker* CIOCPSockStream::GetTracker() {
  const CLockGuard guard{lock_};
  return tracker_;
}

// A receive that succeeds with no bytes is the peer's orderly end, and one that fails a reset or another error, after
// which what came before may not be all that the peer sent. A receive that was under way when the peer ended gives the
// peer's own verdict, whatever comes after it. Under Wine, one that is posted after a reset completes at once as it
// does after an orderly end, so for those the connection is asked whether it has been reset. Whether it still has its
// peer would not tell: it has none once it has ended in order both ways.
bool CIOCPSockStream::IsEndedInOrder(CIOCPTask::Result emptyReceive) {
  if (!emptyReceive.ok) return false;
  const CLockGuard guard{lock_};
  if (!IsOpen()) return false;
  if (!emptyReceive.atOnce) return true;
  WSAPOLLFD state{socket_.Get(), POLLRDNORM, 0};
  return WSAPoll(&state, 1, 0) != SOCKET_ERROR && (state.revents & POLLERR) == 0;
}

bool CIOCPSockStream::RecvSome(char* destination, uint32_t length, uint32_t& count, DWORD) {
  return Receive(destination, length, count, true);
}

bool CIOCPSockStream::PeekSome(char* destination, uint32_t length, uint32_t& count, DWORD) {
  return Receive(destination, length, count, false);
}

bool CIOCPSockStream::Receive(char* destination, uint32_t length, uint32_t& count, bool consume) {
  count = 0;
  const CLockGuard guard{lock_};
  if (!IsOpen() || !tracker_) return false;
  if (readTask_.IsPending()) return true;

  count = std::min<DWORD>(length, readTask_.GetUnconsumedLength());
  if (count != 0) {
    std::copy_n(readTask_.GetUnconsumedData(), count, destination);
    if (consume) readTask_.Consume(count);
    return true;
  }

  if (!readTask_.Init(std::min<DWORD>(length, CIOCPTask::kMaxTransfer))) return false;
  return tracker_->Issue(readTask_, [&](OVERLAPPED* overlapped) {
    DWORD flags = 0;
    const bool atOnce =
        WSARecv(socket_.Get(), readTask_.GetTransferBuffer(), 1, nullptr, &flags, overlapped, nullptr) == 0;
    const bool deferred = !atOnce && WSAGetLastError() == WSA_IO_PENDING;
    if (deferred) readTask_.RecordDeferred();
    return atOnce || deferred;
  });
}

bool CIOCPSockStream::SendSome(const char* source, uint32_t length, uint32_t& count, DWORD) {
  count = 0;
  const CLockGuard guard{lock_};
  if (!IsOpen() || !tracker_) return false;
  if (writeTask_.IsPending()) return true;

  count = std::min<DWORD>(length, writeTask_.GetUnconsumedLength());
  if (count != 0) {
    writeTask_.Consume(count);
    return true;
  }

  if (!writeTask_.Init(std::min<DWORD>(length, CIOCPTask::kMaxTransfer))) return false;
  WSABUF* const transfer = writeTask_.GetTransferBuffer();
  std::copy_n(source, transfer->len, transfer->buf);
  return tracker_->Issue(writeTask_, [&](OVERLAPPED* overlapped) {
    return IsUnderWay(WSASend(socket_.Get(), transfer, 1, nullptr, 0, overlapped, nullptr) == 0);
  });
}

bool CIOCPSockStream::ShutdownSend() {
  bool shut = false;
  {
    const CLockGuard guard{lock_};
    shut = IsOpen() && shutdown(socket_.Get(), SD_SEND) == 0;
  }
  if (!shut) Close();
  return shut;
}

bool CIOCPSockStream::OnReadComplete(IBuffer* buffer, uint32_t total) {
  return Raise(StreamEvent::ReadComplete, buffer, total, false);
}

bool CIOCPSockStream::OnWriteComplete(IBuffer* buffer, uint32_t total) {
  return Raise(StreamEvent::WriteComplete, buffer, total, false);
}

bool CIOCPSockStream::OnDataRead(IBuffer* buffer, uint32_t count) {
  return Raise(StreamEvent::DataRead, buffer, count);
}

bool CIOCPSockStream::OnPeekComplete(IBuffer* buffer, uint32_t count) {
  return Raise(StreamEvent::PeekComplete, buffer, count);
}

bool CIOCPSockStream::OnDataWritten(IBuffer* buffer, uint32_t count) {
  return Raise(StreamEvent::DataWritten, buffer, count);
}

// A handler that throws costs its own stream and nothing else.
bool CIOCPSockStream::Raise(StreamEvent event, IBuffer* buffer, uint32_t count, bool withoutHandler) noexcept {
  IBaseHandler* const handler = GetHandler();
  if (!handler) return withoutHandler;
  bool result = false;
  if (FAILED(com::Guard([&] { result = handler->OnEvent(this, event, buffer, static_cast<int>(count)); })))
    com::Guard([&] { Close(); });
  return result;
}

// Leaving the disconnect to the workers takes memory and a post. If either fails, the stream stays open, with its
// connect time-out, and can be closed again; left marked closed, it would refuse every later Close and keep its socket.
bool CIOCPSockStream::Close() {
  if (!CBaseStream::Close()) return false;
  CIOCPTaskTracker* const tracker = GetTracker();
  if (!tracker) return true;
  bool begun = false;
  com::Guard([&] { begun = tracker->ExecuteTask(&closeTask_); });
  if (!begun) {
    Reopen();
    return false;
  }
  tracker->KillTimer(&connectTask_);
  return true;
}

bool CIOCPSockStream::Disconnect() {
  CBaseStream::Close();  // A tracker that stops comes here without Close.
  readTask_.Cancel();
  writeTask_.Cancel();
  return BeginDisconnect() || CloseSocket();
}

// True if the socket needs no closing now: there is none, or the completion of DisconnectEx will close it.
bool CIOCPSockStream::BeginDisconnect() {
  const CLockGuard guard{lock_};
  if (!socket_) return true;
  // Once the tracker has dropped the key, no completion reaches the stream, and a stop must not wait for the peer.
  if (!tracker_ || !tracker_->FindObject(key_)) return false;
  if (std::exchange(disconnectStarted_, true)) return true;

  // DisconnectEx would queue behind a send that a stalled peer may never take.
  const bool sendIsStuck = writeTask_.IsPending() && !HasOverlappedIoCompleted(writeTask_.GetOverlapped());
  if (sendIsStuck || !IsConnected()) return false;

  const LPFN_DISCONNECTEX disconnectEx = GetDisconnectEx(socket_.Get());
  return disconnectEx && tracker_->Issue(disconnectTask_, [&](OVERLAPPED* overlapped) {
    return IsUnderWay(disconnectEx(socket_.Get(), overlapped, 0, 0));
  });
}

bool CIOCPSockStream::CloseSocket() {
  CIOCPTaskTracker* tracker = nullptr;
  {
    const CLockGuard guard{lock_};
    if (!socket_) return false;
    // Closing alone does not end a stuck send on every provider, and the stream lives until that has completed.
    CancelIoEx(reinterpret_cast<HANDLE>(socket_.Get()), nullptr);
    socket_ = {};
    tracker = std::exchange(tracker_, nullptr);
  }
  Raise(StreamEvent::Closed);
  if (tracker) tracker->Unregister(key_);
  return true;
}
