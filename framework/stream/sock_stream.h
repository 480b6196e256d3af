#pragma once

#include "framework/reactor/iocp_task_tracker.h"
#include "framework/stream/base_stream.h"
#include "framework/stream/socket.h"

// A TCP stream over a tracker's completion port, with at most one receive and one send under way. The tracker keeps it
// alive from Attach until its socket is closed, and each operation until it has completed. The tracker in turn must
// outlive the calls that are made on the stream before it has closed.
//
// Closing goes Close, Disconnect, CloseSocket: the first on any thread, the others on the worker that holds the stream.
class CIOCPSockStream : public CBaseStream {
 public:
  explicit CIOCPSockStream(int kind) : CBaseStream{kind, true} {}

  bool Close() override;
  std::string GetLocalAddress() override;
  std::string GetPeerAddress() override;
  ::IThreadSafty* GetThreadSafty() override { return this; }

  void SetSocket(Socket socket, bool connected);
  // Joins the tracker, and arms the connect time-out if the stream is not yet connected.
  bool Attach(CIOCPTaskTracker* tracker);
  bool Disconnect();
  bool CloseSocket();
  // Sends the peer the end of what this side sends, behind the sends under way, and goes on receiving. A failure
  // closes the stream.
  bool ShutdownSend();

 protected:
  bool RecvSome(char* destination, uint32_t length, uint32_t& count, DWORD timeLeft) override;
  bool PeekSome(char* destination, uint32_t length, uint32_t& count, DWORD timeLeft) override;
  bool SendSome(const char* source, uint32_t length, uint32_t& count, DWORD timeLeft) override;

  bool OnReadComplete(IBuffer* buffer, uint32_t total) override;
  bool OnWriteComplete(IBuffer* buffer, uint32_t total) override;
  bool OnDataRead(IBuffer* buffer, uint32_t count) override;
  bool OnPeekComplete(IBuffer* buffer, uint32_t count) override;
  bool OnDataWritten(IBuffer* buffer, uint32_t count) override;

  // Virtual so that a test can stand in for a provider that lacks them.
  virtual LPFN_CONNECTEX GetConnectEx(SOCKET socket) { return FetchConnectEx(socket); }
  virtual LPFN_DISCONNECTEX GetDisconnectEx(SOCKET socket) { return FetchDisconnectEx(socket); }

 private:
  friend bool ConnectSocketStream(Ref<CIOCPSockStream>, const std::string&, int, CIOCPTaskTracker*, int);

  // A task that is a member of the stream, and shares its count and its try-lock.
  template <class Base>
  struct Task : Base {
    template <class... Args>
    explicit Task(CIOCPSockStream& stream, Args... args) : Base{args...}, stream{stream} {}

    int AddRef() override { return stream.AddRef(); }
    int Release() override { return stream.Release(); }
    ::IThreadSafty* GetThreadSafty() override { return stream.GetThreadSafty(); }

    CIOCPSockStream& stream;
  };

  // Receives, and is the object that the tracker holds under the stream's key.
  struct READ_TASK final : Task<CIOCPTask> {
    using Task::Task;
    void OnComplete(Result result) override;
    void OnError() override { stream.Disconnect(); }
  };

  // Sends, and before that carries ConnectEx.
  struct WRITE_TASK final : Task<CIOCPTask> {
    using Task::Task;
    void OnComplete(Result result) override;
    void OnError() override { stream.Disconnect(); }
  };

  struct DISCONNECT_TASK final : Task<CIOCPTask> {
    using Task::Task;
    void OnComplete(Result) override { stream.CloseSocket(); }
    void OnError() override {}
  };

  struct CLOSE_TASK final : Task<ITask> {
    using Task::Task;
    void Cancel() override {}
    void Run() override { stream.Disconnect(); }
  };

  // The task of the connect time-out's timer.
  struct CONNECT_TASK final : Task<ITask> {
    using Task::Task;
    void Cancel() override {}
    void Run() override {
      if (stream.IsStillConnecting()) stream.Close();
    }
  };

  CIOCPTaskTracker* GetTracker();
  bool IsEndedInOrder(CIOCPTask::Result emptyReceive);
  bool Receive(char* destination, uint32_t length, uint32_t& count, bool consume);
  bool BeginDisconnect();
  bool Raise(StreamEvent event, IBuffer* buffer = nullptr, uint32_t count = 0, bool withoutHandler = true) noexcept;

  bool ConnectOverlapped(Socket socket, LPFN_CONNECTEX connectEx, const sockaddr_in& address, CIOCPTaskTracker& tracker,
                         int timeout);
  bool ConnectBlocking(Socket socket, const sockaddr_in& address, CIOCPTaskTracker& tracker, int timeout);
  bool Adopt(Socket socket, bool connected, CIOCPTaskTracker& tracker);
  bool IsStillConnecting();
  void FinishConnect();

  READ_TASK readTask_{*this, CIOCPTask::kMaxTransfer};
  DISCONNECT_TASK disconnectTask_{*this};
  WRITE_TASK writeTask_{*this, CIOCPTask::kMaxTransfer};
  CLOSE_TASK closeTask_{*this};
  CONNECT_TASK connectTask_{*this};

  // Under the lock, which is taken before the tracker's.
  bool disconnectStarted_ = false;
  std::string localAddress_;
  std::string peerAddress_;
  CLFTracker::Key key_ = 0;
  CIOCPTaskTracker* tracker_ = nullptr;  // Null again once the socket is closed.
  Socket socket_;
};

// Connects a new stream to "name:port", of which the first 127 characters count, within `timeout` milliseconds. The
// name is resolved on the calling thread. True means that the connection has been begun: the handler then hears
// Connected, or Closed. Where there is no ConnectEx the call waits for the connection, and raises Connected itself.
bool ConnectToAddress(Ref<CIOCPSockStream> stream, std::string_view address, CIOCPTaskTracker* tracker, int timeout);
bool ConnectSocketStream(Ref<CIOCPSockStream> stream, const std::string& host, int port, CIOCPTaskTracker* tracker,
                         int timeout);
