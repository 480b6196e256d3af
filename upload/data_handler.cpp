#include "upload/data_handler.h"

#include <utility>

#include "framework/http/ascii.h"
#include "upload/data_alloctor.h"
#include "upload/upload_item.h"
#include "upload/wire_text.h"

namespace {

// The exception closes the stream, where a piece that was left out would keep both sides waiting.
Ref<IBuffer> Require(Ref<IBuffer> buffer) {
  if (!buffer) throw std::bad_alloc{};
  return buffer;
}

Ref<IBuffer> BufferOf(std::string_view text) {
  return Require(CreateBufferFromBytes(text.data(), static_cast<uint32_t>(text.size())));
}

}  // namespace

void CDataHandler::SetOwner(const CUploadItem& item) noexcept {
  objId_ = item.GetObjId();
  progress_ = item.GetProgress();
  events_ = &item.GetEngine().GetEvents();
}

bool CDataHandler::OnEvent(IBaseStream*, StreamEvent event, IBuffer* buffer, int count) {
  switch (event) {
    case StreamEvent::Connected: OnConnected(); break;
    case StreamEvent::Closed: printf("client_disconnect \r\n"); break;
    case StreamEvent::DataRead:
      OnResponseBytes({buffer->GetData() + buffer->GetLength() - count, static_cast<size_t>(count)});
      break;
    case StreamEvent::ReadComplete: ReadResponse(); break;
    case StreamEvent::WriteComplete: OnWriteComplete(); break;
    case StreamEvent::EndOfStream: OnEndOfStream(); break;
    case StreamEvent::DataWritten:
    case StreamEvent::PeekComplete: break;
  }
  return true;
}

void CDataHandler::OnConnected() {
  if (partHead_.empty()) {
    stream_.Close();
  } else {
    Send(*BufferOf(requestHead_));
  }
  ReadResponse();
}

void CDataHandler::OnWriteComplete() {
  if (refused_ && bodyState_ < BodyState::Done) {
    StopSending();
  } else if (const Ref<IBuffer> piece = GetNextBuffer()) {
    progress_->SetCurrentSize(static_cast<LONG>(bytesHandedOver_));
    Send(*piece);
  } else if (bodyState_ != BodyState::Done) {
    stream_.Close();
  }
}

// No more of the body goes, and CurrentSize stays where it is. A server that reads on to the end of the request then
// sees that end, and can close without a reset.
void CDataHandler::StopSending() {
  CloseFile();
  stream_.ShutdownSend();
}

// Counted first: the write may complete before the call returns.
void CDataHandler::Send(IBuffer& piece) {
  bytesHandedOver_ += piece.GetLength();
  stream_.Write(&piece, static_cast<int>(piece.GetLength()), kNoTimeout);
}

Ref<IBuffer> CDataHandler::GetNextBuffer() {
  switch (bodyState_) {
    case BodyState::PartHead: bodyState_ = BodyState::FilePieces; return BufferOf(partHead_);
    case BodyState::FilePieces:
      if (bytesRead_ < fileSize_) return ReadFilePiece();
      CloseFile();
      [[fallthrough]];
    case BodyState::ClosingDelimiter: bodyState_ = BodyState::Done; return BufferOf("\r\n--" + boundary_ + "--\r\n");
    default: return nullptr;
  }
}

// Never reads past the announced size, even if the file has grown since.
Ref<IBuffer> CDataHandler::ReadFilePiece() {
  if (!piece_) piece_ = Require(g_pDataAlloctor->Alloc(kPieceSize));
  const size_t wanted = std::min<size_t>(piece_->GetCapacity(), fileSize_ - bytesRead_);

  const std::scoped_lock guard{fileLock_};
  const uint32_t count = piece_->SetLength(file_ ? fread(piece_->GetData(), 1, wanted, file_) : 0);
  bytesRead_ += static_cast<int>(count);
  if (count == 0 || bytesRead_ == fileSize_) {
    file_.Reset();
    bodyState_ = count == 0 ? BodyState::ReadError : BodyState::ClosingDelimiter;
  }
  return count != 0 ? piece_ : nullptr;
}

void CDataHandler::CloseFile() noexcept {
  const std::scoped_lock guard{fileLock_};
  file_.Reset();
}

// A response that passes a limit is dropped as at a broken connection: the stream closes, and nothing fires.
void CDataHandler::OnResponseBytes(std::string_view bytes) {
  if (rawResponse_.size() + bytes.size() > kMaxResponseBytes) {
    stream_.Close();
    return;
  }
  // Until the final response's body, all that comes is heads. The parser is given no more of them than their limit
  // leaves, so that one read cannot carry a head past it; a head that has not ended there has passed it.
  const std::string_view heads = IsInHeads() ? bytes.substr(0, kMaxResponseHeadBytes - rawResponse_.size()) : "";
  const std::string_view rest = bytes.substr(heads.size());
  AppendBytes(rawResponse_, bytes);
  Parse(heads);
  if (IsInHeads() && !rest.empty()) {
    stream_.Close();
    return;
  }
  Parse(rest);
  if (parser_.GetState() == HttpState::Complete) OnResponseComplete();
  if (RefusesTheRest()) refused_ = true;
}

// The server has closed the connection in order, which ends an answer that has neither a length nor chunks. Past a
// limit the stream has been closed already, and hears no such end.
void CDataHandler::OnEndOfStream() {
  parser_.ParseEnd();
  if (parser_.GetState() == HttpState::Complete) OnResponseComplete();
}

void CDataHandler::OnResponseComplete() {
  progress_->SetResponse(AnsiToUnicode(std::exchange(rawResponse_, {})));
  stream_.Close();
  CloseFile();  // The host may want to delete it as soon as it hears.
  events_->Fire_EndUpload(objId_);
}

// Unless the response is complete already: the parser would take what follows it for another.
void CDataHandler::Parse(std::string_view bytes) {
  if (!bytes.empty() && parser_.GetState() != HttpState::Complete) parser_.Parse(bytes.data(), bytes.size());
}
