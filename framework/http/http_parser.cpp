#include "framework/http/http_parser.h"

#include <utility>

namespace {

std::optional<int> ParseSize(std::string_view text, int base) {
  const std::optional<int64_t> size = LeadingNumber(text, base);
  if (!size || *size < 0 || *size > INT_MAX) return std::nullopt;
  return static_cast<int>(*size);
}

}  // namespace

std::span<const CHttpParser::Entry> CHttpParser::GetEntryTable() const {
  using Call = decltype(Entry::call);
  static constexpr Entry kTable[] = {
      {{"Content-Length"}, 1, static_cast<Call>(&CHttpParser::OnContentLength)},
      {{"Transfer-Encoding"}, 1, static_cast<Call>(&CHttpParser::OnTransferEncoding)},
  };
  return kTable;
}

bool CHttpParser::CallEntry(size_t index, std::string_view value) {
  const Entry& entry = GetEntryTable()[index];
  return (this->*entry.call)(entry, value);
}

IHttpHandler* CHttpParser::SetSink(IHttpHandler* sink) { return std::exchange(sink_, sink); }

void CHttpParser::Reset() {
  ResetLines();
  state_ = HttpState::Idle;
  message_ = {};
}

const char* CHttpParser::Parse(const char* data, size_t length) {
  if (!sink_) return data;
  if (state_ == HttpState::Complete) state_ = HttpState::Idle;
  const char* const end = data + length;

  if (!message_.headersDone) data = ParseHead(data, end);
  if (!message_.headersDone || message_.refused) return data;
  if (!MayHaveBody()) {
    Complete();
    return data;
  }

  state_ = HttpState::Body;
  if (message_.chunked) return ParseChunks(data, end);
  if (RunsToTheEnd()) {
    Deliver(data, end, INT_MAX);  // Only ParseEnd can tell where this body ends.
  } else if (Deliver(data, end, *message_.contentLength)) {
    Complete();
  }
  return data;
}

void CHttpParser::ParseEnd() {
  if (EndsWithTheInput()) Complete();
}

// Up to the end of the final response's head.
const char* CHttpParser::ParseHead(const char* data, const char* end) {
  data = ParseLines(data, end);
  while (message_.headersDone && !message_.refused && IsInterim()) {
    message_ = {};
    state_ = HttpState::Idle;
    data = ParseLines(data, end);
  }
  return data;
}

const char* CHttpParser::ParseLines(const char* data, const char* end) {
  stop_ = message_.refused;
  return CCOPParser_T::Parse(data, end - data);
}

const char* CHttpParser::ParseChunks(const char* data, const char* end) {
  for (;; message_.chunkSize = kNoChunk) {
    if (message_.chunkSize == kNoChunk) data = ParseLines(data, end);
    if (message_.chunkSize == 0) {  // The last chunk. What follows it is not read.
      Complete();
      return data;
    }
    if (message_.chunkSize == kNoChunk || !Deliver(data, end, message_.chunkSize)) return data;
  }
}

// Hands the sink what the input holds of a body or chunk of `size` bytes. True once the sink has taken all of it.
bool CHttpParser::Deliver(const char*& data, const char* end, int size) {
  const ptrdiff_t length = std::min<ptrdiff_t>(end - data, size - message_.bodyBytes);
  if (length > 0) {
    const char* reported = data;
    const bool accepted = sink_->OnBody(data, length, reported);
    const char* const taken = accepted ? data + length : reported;
    message_.bodyBytes += static_cast<int>(taken - data);
    data = taken;
    if (!accepted) return false;
  }
  return message_.bodyBytes == size;
}

void CHttpParser::Complete() {
  Reset();
  state_ = HttpState::Complete;
}

bool CHttpParser::Refuse() {
  stop_ = message_.refused = true;
  return false;
}

bool CHttpParser::OnLine(std::string_view line) {
  if (!message_.statusLineSeen) return OnFirstLine(line);
  return message_.headersDone ? OnChunkLine(line) : OnHeaderLine(line);
}

bool CHttpParser::OnFirstLine(std::string_view line) {
  state_ = HttpState::StatusLine;
  message_.statusLineSeen = true;
  const std::string text = TrimString(line);
  const char* end = nullptr;
  const bool accepted = sink_->OnStatusLine(text.c_str(), text.size(), end);
  state_ = HttpState::Headers;
  if (const auto status = CRespondHandler::ParseStatusLine(text)) message_.statusCode = status->code;
  return accepted || Refuse();
}

bool CHttpParser::OnHeaderLine(std::string_view line) {
  // Without a colon, the whole line is both the name and the value.
  const size_t colon = line.find(':');
  const std::string name = TrimString(line.substr(0, colon));
  if (!name.empty()) sink_->OnHeader(name, colon == line.npos ? name : TrimString(line.substr(colon + 1)));

  if (line.starts_with('\r')) stop_ = message_.headersDone = true;
  return !MayHaveBody() || CCOPParser_T::OnLine(line);
}

bool CHttpParser::OnChunkLine(std::string_view line) {
  if (line.starts_with('\r')) return true;  // The line break after a chunk's data.
  const std::optional<int> size = ParseSize(line, 16);
  if (!size) return Refuse();
  message_.chunkSize = *size;
  message_.bodyBytes = 0;
  stop_ = true;
  return true;
}

bool CHttpParser::OnContentLength(const Entry&, std::string_view value) {
  const std::optional<int> length = ParseSize(value, 10);
  if (!length) return Refuse();
  message_.chunked = false;
  message_.bodyBytes = 0;
  message_.contentLength = *length;
  return true;
}

bool CHttpParser::OnTransferEncoding(const Entry&, std::string_view value) {
  if (!EqualsIgnoringCase(TrimString(value), "identity")) message_.chunked = true;
  return true;
}
