#pragma once

#include <list>

#include "framework/core/lock.h"
#include "framework/stream/deadline.h"
#include "framework/stream/stream.h"

// All of a stream that does not depend on its transport: the two queues of requests, and the pumps that move them
// through RecvSome, PeekSome and SendSome. Every failure closes the stream. Deadlines are tested only when a pump runs.
class CBaseStream : public Counted<IBaseStream>,
                    protected IPropertyList_Impl,
                    protected IBaseStream::IUserDataImpl,
                    protected IBaseStream::IHandlerImpl,
                    protected IBaseStream::IIOOperatorImpl,
                    protected IBaseStream::IStatusImpl,
                    protected IThreadSaftyImpl {
 public:
  CBaseStream(int kind, bool connected);

  int Write(IBuffer* buffer, int length, int timeout) override;
  int WriteV(const BUFFER_ITEM* items, unsigned count, int timeout) override;
  int Read(IBuffer* buffer, int length, int timeout) override { return QueueRead(buffer, length, timeout, false); }
  int Peek(IBuffer* buffer, int length, int timeout) override { return QueueRead(buffer, length, timeout, true); }
  bool Close() override { return !closed_.exchange(true); }

  uint32_t SetUserData(uint32_t value) override { return userData_.exchange(value); }
  uint32_t GetUserData() override { return userData_; }

  bool IsOpen() override { return connected_ && !closed_; }
  bool IsClosed() override { return closed_; }
  bool IsConnected() override { return connected_; }
  int GetKind() override { return kind_; }
  std::string GetLocalAddress() override { return {}; }
  std::string GetPeerAddress() override { return {}; }

  IBaseHandler* SetHandler(IBaseHandler* handler) override { return handler_.exchange(handler); }
  IBaseHandler* GetHandler() override { return handler_; }

  IBaseStream::IUserDataImpl* GetUserDataImpl() override { return this; }
  IBaseStream::IHandlerImpl* GetHandlerImpl() override { return this; }
  ::IPropertyList* GetPropertyList() override { return this; }
  IBaseStream::IIOOperatorImpl* GetIOOperator() override { return this; }
  IBaseStream::IStatusImpl* GetStatusImpl() override { return this; }
  ::IThreadSafty* GetThreadSafty() override { return threadSafty_; }
  bool SetThreadSafty(::IThreadSafty* lock) override;

  // Writes a copy of the bytes. With no bytes and no length, it closes the stream after the writes queued so far.
  virtual int WriteBytes(const void* bytes, int length, int timeout);
  virtual bool AllocBuffer(Ref<IBuffer>* buffer, uint32_t size);
  virtual bool IsTimedOut(DWORD now) { return GetRemainingTime(now) == 0; }
  // Of the connect, else the current read, else the current write. INFINITE if there is no such deadline.
  virtual DWORD GetRemainingTime(DWORD now);
  virtual int PumpRead(bool fromCompletion) { return Pump(reads_, fromCompletion); }
  virtual int PumpWrite(bool fromCompletion) { return Pump(writes_, fromCompletion); }

  int SetConnectTimeout(int timeout);

 protected:
  // The transport; false is a failure. A count of 0 promises a call of the pump, from a completion, when there is more.
  virtual bool RecvSome(char* destination, uint32_t length, uint32_t& count, DWORD timeLeft) = 0;
  virtual bool PeekSome(char* destination, uint32_t length, uint32_t& count, DWORD timeLeft) = 0;
  virtual bool SendSome(const char* source, uint32_t length, uint32_t& count, DWORD timeLeft) = 0;

  // The notifications. Like the transport they are called outside the lock; their results are ignored.
  virtual bool OnReadComplete(IBuffer* buffer, uint32_t total) = 0;
  virtual bool OnWriteComplete(IBuffer* buffer, uint32_t total) = 0;
  virtual bool OnDataRead(IBuffer* /*buffer*/, uint32_t /*count*/) { return true; }
  virtual bool OnPeekComplete(IBuffer* /*buffer*/, uint32_t /*count*/) { return true; }
  virtual bool OnDataWritten(IBuffer* /*buffer*/, uint32_t /*count*/) { return true; }

  void SetConnected(bool connected) noexcept { connected_ = connected; }
  // Undoes a Close that could not be carried out.
  void Reopen() noexcept { closed_ = false; }
  int GetConnectTimeout();

  CCrtSection lock_;

 private:
  enum class Operation { Read, Peek, Write };

  struct IO_REQUEST {
    IO_REQUEST() = default;
    IO_REQUEST(Operation operation, IBuffer* buffer, int length, int timeout)
        : remaining{static_cast<uint32_t>(length)}, deadline{timeout}, operation{operation}, buffer{buffer} {}

    uint32_t transferred = 0;  // For a write, also the offset from which it sends.
    uint32_t remaining = 0;
    Deadline deadline;
    Operation operation = Operation::Read;
    Ref<IBuffer> buffer;
  };

  // One direction. All of it changes under the lock, and the current request only by the thread that has set `busy`.
  struct Channel {
    std::list<IO_REQUEST> queue;
    IO_REQUEST current;
    bool busy = false;
    bool again = false;  // A completion came while the pump was busy.
  };

  class PumpClaim;

  int QueueRead(IBuffer* buffer, int length, int timeout, bool peek);
  void Queue(Channel& channel, std::list<IO_REQUEST> requests);
  int Pump(Channel& channel, bool fromCompletion);
  bool Attempt(const IO_REQUEST& request, uint32_t& count);
  void Advance(IO_REQUEST& request, uint32_t count);

  std::atomic<::IThreadSafty*> threadSafty_ = this;
  std::atomic<IBaseHandler*> handler_ = nullptr;
  Deadline connectDeadline_;
  Channel writes_;
  Channel reads_;
  const Ref<IMemAlloctor> alloctor_;
  std::atomic<uint32_t> userData_ = 0;
  std::atomic<bool> connected_;
  std::atomic<bool> closed_ = false;
  const int kind_;
};
