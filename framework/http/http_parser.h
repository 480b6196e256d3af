// Nothing in this folder includes a Windows header, so that it also builds natively for the fuzzer.
#pragma once

#include <climits>
#include <optional>

#include "framework/http/cop_parser.h"
#include "framework/http/http_handler.h"

enum class HttpState { Idle, StatusLine, Headers, Body, Complete };

class IHttpParser {
 public:
  // Returns the position after the last byte consumed. A call consumes no more than one message, and passes over the
  // heads of interim (1xx) responses on its way.
  virtual const char* Parse(const char* data, size_t length) = 0;
  // Returns the previous sink.
  virtual IHttpHandler* SetSink(IHttpHandler* sink) = 0;
  virtual HttpState GetState() const = 0;
  // The input has ended in order, as it does when the server closes the connection. That completes a message whose
  // body has neither a length nor chunks, and leaves any other unfinished.
  virtual void ParseEnd() = 0;
  // The final response's body has begun, and only the end of the input can end it.
  virtual bool EndsWithTheInput() const = 0;

 protected:
  ~IHttpParser() = default;
};

// Reads HTTP/1.1 responses from runs of bytes, cut anywhere. A refused status line or an unusable size stops it until
// Reset. A body with neither a length nor chunks runs to the end of the input. An interim response is no message, and
// the final one follows its head; a 204 or 304 ends at its blank line.
class CHttpParser : public CCOPParser_T<1>, public IHttpParser {
 public:
  explicit CHttpParser(IHttpHandler* sink) : CCOPParser_T{'\n', ':'}, sink_{sink} {}

  std::span<const Entry> GetEntryTable() const override;
  bool CallEntry(size_t index, std::string_view value) override;
  const char* Parse(const char* data, size_t length) override;
  bool OnLine(std::string_view line) override;
  virtual void Reset();

  IHttpHandler* SetSink(IHttpHandler* sink) override;
  HttpState GetState() const override { return state_; }
  void ParseEnd() override;
  bool EndsWithTheInput() const override { return state_ == HttpState::Body && RunsToTheEnd(); }

 private:
  static constexpr int kNoChunk = -1;

  struct Message {
    bool chunked = false;
    bool statusLineSeen = false;
    bool headersDone = false;
    bool refused = false;
    int statusCode = 0;
    std::optional<int> contentLength;  // None: the body runs to the end of the input.
    int chunkSize = kNoChunk;
    int bodyBytes = 0;  // Of the body, or of the current chunk, that the sink has taken.
  };

  const char* ParseHead(const char* data, const char* end);
  const char* ParseLines(const char* data, const char* end);
  const char* ParseChunks(const char* data, const char* end);
  bool Deliver(const char*& data, const char* end, int size);
  void Complete();
  bool Refuse();
  bool IsInterim() const noexcept { return message_.statusCode >= 100 && message_.statusCode < 200; }
  // HTTP gives interim responses, 204 and 304 no body, whatever their headers say.
  bool MayHaveBody() const noexcept { return !IsInterim() && message_.statusCode != 204 && message_.statusCode != 304; }
  bool RunsToTheEnd() const noexcept { return !message_.chunked && !message_.contentLength; }

  bool OnFirstLine(std::string_view line);
  bool OnHeaderLine(std::string_view line);
  bool OnChunkLine(std::string_view line);
  bool OnContentLength(const Entry& entry, std::string_view value);
  bool OnTransferEncoding(const Entry& entry, std::string_view value);

  HttpState state_ = HttpState::Idle;
  IHttpHandler* sink_;
  Message message_;
};
