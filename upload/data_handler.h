#pragma once

#include <bit>
#include <cstdio>

#include "framework/http/http_parser.h"
#include "framework/stream/sock_stream.h"
#include "platform/win/handle.h"
#include "upload/upload_progress.h"

class CProxy_IUploadManagerEvents;
class CUploadItem;

using UploadFile = win::Unique<FILE*, fclose>;

// Keeps the parts of a response but its body: the raw copy holds that already, and a second would double what a large
// response costs.
class CResponseHead final : public CRespondHandler {
 public:
  bool OnBody(const char* data, size_t length, const char*& end) override {
    end = data + length;
    return true;
  }
};

// The handler of the stream that carries one upload. It writes the request one piece at a time, reads the response
// meanwhile, and fires EndUpload when that is complete, whatever its status and however early it comes. A refusal that
// only the server's close can end stops the sending, since the server wants no more of the request. An early acceptance
// lets the rest go: a server may send its head at once and read the body after it.
//
// The setters run on the host's thread before the connection is begun, and the events on the worker. After a blocking
// connect, the host's thread may still be writing while the worker reads.
class CDataHandler : public IBaseStream::IBaseHandler, public IReference {
 public:
  explicit CDataHandler(CIOCPSockStream* stream) : stream_{*stream} {}

  bool OnEvent(IBaseStream* stream, StreamEvent event, IBuffer* buffer, int count) override;

  void SetBoundary(const std::string& boundary) { boundary_ = boundary; }
  void SetPartHeader(const std::string& partHead) { partHead_ = partHead; }
  void SetFileSize(int size) noexcept { fileSize_ = size; }
  void SetRequestHead(const std::string& requestHead) { requestHead_ = requestHead; }
  void SetFile(UploadFile file) noexcept { file_ = std::move(file); }
  // Keeps what it needs of the item, and not the item itself.
  void SetOwner(const CUploadItem& item) noexcept;

 private:
  enum class BodyState { PartHead, FilePieces, ClosingDelimiter, Done, ReadError };

  static constexpr int kPieceSize = 4096;
  static constexpr int kResponseReadSize = 1024;
  // An early answer of this status or more refuses the request, and one below it accepts it, as common clients read it.
  static constexpr int kFirstRefusalStatus = 300;
  // What one response may cost the host. Past either limit it ends as a broken connection does. The heads of interim
  // responses count with the final one's.
  static constexpr size_t kMaxResponseHeadBytes = 64 * 1024;
  static constexpr size_t kMaxResponseBytes = 16 * 1024 * 1024;
  // A power of two, so that the texts that take in a response and grow in powers of two (its raw copy, its body, the
  // parser's line) each cost no more than the limit.
  static_assert(std::has_single_bit(kMaxResponseBytes));

  void OnConnected();
  void OnWriteComplete();
  void StopSending();
  void OnResponseBytes(std::string_view bytes);
  // Before its body, the final response's head has not ended; all that has come is heads, the interim ones included.
  bool IsInHeads() const noexcept { return parser_.GetState() < HttpState::Body; }
  // The final response refuses the rest of the request, and only the server's close can end it.
  bool RefusesTheRest() const noexcept {
    return parser_.EndsWithTheInput() && response_.GetStatusCode() >= kFirstRefusalStatus;
  }
  void Parse(std::string_view bytes);
  void OnEndOfStream();
  void OnResponseComplete();
  void ReadResponse() { stream_.Read(nullptr, kResponseReadSize, kNoTimeout); }
  void Send(IBuffer& piece);
  Ref<IBuffer> GetNextBuffer();
  Ref<IBuffer> ReadFilePiece();
  void CloseFile() noexcept;

  CIOCPSockStream& stream_;
  CResponseHead response_;
  CHttpParser parser_{&response_};
  win::SlimLock fileLock_;  // An early response closes the file from the reading side.
  UploadFile file_;
  BodyState bodyState_ = BodyState::PartHead;
  int fileSize_ = 0;
  int bytesRead_ = 0;
  int64_t bytesHandedOver_ = 0;
  std::string boundary_;
  std::string partHead_;
  std::string requestHead_;
  std::string rawResponse_;
  Ref<IBuffer> piece_;                 // Used for every piece of the file, since only one write is outstanding.
  std::atomic<bool> refused_ = false;  // Heard on the reading side, heeded on the writing side.

  LONG objId_ = 0;
  std::shared_ptr<UploadProgress> progress_;
  CProxy_IUploadManagerEvents* events_ = nullptr;  // Outlives the reactor, and so every event.
};
