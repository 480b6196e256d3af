#pragma once

#include <string>

#include "framework/core/buffer.h"
#include "framework/core/property_list.h"
#include "framework/core/thread_safty.h"

// What a stream tells its handler. There is no event for a failure or a missed deadline: the stream closes. EndOfStream
// is the peer's orderly end, once all that it sent has been read, and Closed follows it as it follows every end.
enum class StreamEvent {
  Connected,
  Closed,
  DataRead,
  DataWritten,
  ReadComplete,
  WriteComplete,
  PeekComplete,
  EndOfStream,
};

inline constexpr int kNoTimeout = -1;

struct BUFFER_ITEM {
  IBuffer* buffer;
  int length;
};

// An asynchronous byte stream. Callers on any thread queue reads and writes of whole buffers, each with a time-out in
// milliseconds, and learn of their progress through the handler. A request returns the bytes that moved during the
// call, often none, or kNotOpen.
//
// An implementation supplies faces, to which the operations forward; without the face an operation does nothing.
class IBaseStream : public IReference {
 public:
  static constexpr int kNotOpen = -1;
  static constexpr int kUnknownKind = 2;

  // Overrides one of the two operations. It is called on whichever thread drives the stream, and under no lock.
  class IBaseHandler {
   public:
    virtual bool OnEvent(IBaseStream* stream, StreamEvent event, IBuffer* buffer, int /*count*/) {
      return OnEventRef(stream, event, buffer);
    }
    virtual bool OnEventRef(Ref<IBaseStream> /*stream*/, StreamEvent /*event*/, Ref<IBuffer> /*buffer*/) {
      return false;
    }
    virtual ~IBaseHandler() = default;
  };

  class IUserDataImpl {
   public:
    virtual ~IUserDataImpl() = default;
    virtual uint32_t SetUserData(uint32_t value) = 0;
    virtual uint32_t GetUserData() = 0;
  };

  class IHandlerImpl {
   public:
    virtual ~IHandlerImpl() = default;
    virtual IBaseHandler* SetHandler(IBaseHandler* handler) = 0;
    virtual IBaseHandler* GetHandler() = 0;
  };

  class IIOOperatorImpl {
   public:
    virtual ~IIOOperatorImpl() = default;
    virtual int Write(IBuffer* buffer, int length, int timeout) = 0;
    virtual int WriteV(const BUFFER_ITEM* items, unsigned count, int timeout) = 0;
    virtual int Read(IBuffer* buffer, int length, int timeout) = 0;
    virtual int Peek(IBuffer* buffer, int length, int timeout) = 0;
    virtual bool Close() = 0;
  };

  class IStatusImpl {
   public:
    virtual ~IStatusImpl() = default;
    virtual bool IsOpen() = 0;
    virtual bool IsClosed() = 0;
    virtual int GetKind() = 0;
    virtual std::string GetLocalAddress() = 0;
    virtual std::string GetPeerAddress() = 0;
    virtual bool IsConnected() = 0;
  };

  virtual int Write(IBuffer* buffer, int length, int timeout);
  virtual int WriteV(const BUFFER_ITEM* items, unsigned count, int timeout);
  // Appends `length` bytes to what the buffer holds. Given no buffer, the stream makes one.
  virtual int Read(IBuffer* buffer, int length, int timeout);
  // Completes with the first bytes that arrive, and leaves them for the next read.
  virtual int Peek(IBuffer* buffer, int length, int timeout);
  // For good. False if the stream was closed already, or if it could not be closed now and so stays open.
  virtual bool Close();

  // The setters return the previous value.
  virtual uint32_t SetUserData(uint32_t value);
  virtual uint32_t GetUserData();

  // Connected, and not closed.
  virtual bool IsOpen();
  virtual bool IsClosed();
  virtual bool IsConnected();
  virtual int GetKind();
  virtual std::string GetLocalAddress();
  virtual std::string GetPeerAddress();

  virtual bool AddProperty(IReference* property);
  virtual bool RemoveProperty(IReference* property);
  virtual bool ClearProperties();

  // The handler is not counted.
  virtual IBaseHandler* SetHandler(IBaseHandler* handler);
  virtual IBaseHandler* GetHandler();

  virtual IUserDataImpl* GetUserDataImpl() = 0;
  virtual IHandlerImpl* GetHandlerImpl() = 0;
  virtual IPropertyList* GetPropertyList() = 0;
  virtual IIOOperatorImpl* GetIOOperator() = 0;
  virtual IStatusImpl* GetStatusImpl() = 0;
  virtual IThreadSafty* GetThreadSafty() = 0;
  virtual bool SetThreadSafty(IThreadSafty* lock) = 0;
};
