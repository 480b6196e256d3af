#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// Receives the parts of a message from the parser. `end` is where the sink stopped taking the bytes that it was given.
class IHttpHandler {
 public:
  virtual bool OnStatusLine(const char* text, size_t length, const char*& end) = 0;
  virtual bool OnHeader(const std::string& name, const std::string& value) = 0;
  virtual bool OnBody(const char* data, size_t length, const char*& end) = 0;
  virtual ~IHttpHandler() = default;
  // The value of the index-th header of exactly this name, or null.
  virtual const char* GetHeader(const char* name, size_t index) const = 0;
  virtual const char* GetBody() const = 0;
  virtual const char* GetVersion() const = 0;
  virtual size_t GetBodyLength() const = 0;
};

// Keeps the headers and the body. Those of a further message are added to them.
class CHttpHandler : public IHttpHandler {
 public:
  bool OnHeader(const std::string& name, const std::string& value) override;
  bool OnBody(const char* data, size_t length, const char*& end) override;
  const char* GetHeader(const char* name, size_t index) const override;
  const char* GetBody() const override { return body_.c_str(); }
  size_t GetBodyLength() const override { return body_.size(); }

 private:
  std::multimap<std::string, std::string> headers_;
  std::string body_;
};

// Keeps a whole response.
class CRespondHandler : public CHttpHandler {
 public:
  struct StatusLine {
    std::string_view version;
    int code;
    std::string_view reason;
  };

  // Splits a status line at its first blank and the next. None without a second blank, unless the code is all digits,
  // since common servers send no reason phrase. The parser reads the code here too, to know how the message ends.
  static std::optional<StatusLine> ParseStatusLine(std::string_view line);

  bool OnStatusLine(const char* text, size_t length, const char*& end) override;
  const char* GetVersion() const override { return version_.c_str(); }
  const std::string& GetReason() const { return reason_; }
  int GetStatusCode() const { return statusCode_; }

 private:
  std::string version_;
  std::string reason_;
  int statusCode_ = 0;
};
