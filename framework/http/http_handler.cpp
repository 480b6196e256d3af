#include "framework/http/http_handler.h"

#include <algorithm>
#include <climits>

#include "framework/http/ascii.h"

bool CHttpHandler::OnHeader(const std::string& name, const std::string& value) {
  headers_.emplace(name, value);
  return true;
}

bool CHttpHandler::OnBody(const char* data, size_t length, const char*& end) {
  AppendBytes(body_, {data, length});
  end = data + length;
  return true;
}

const char* CHttpHandler::GetHeader(const char* name, size_t index) const {
  if (!name) return nullptr;
  for (auto [header, last] = headers_.equal_range(name); header != last; ++header) {
    if (index-- == 0) return header->second.c_str();
  }
  return nullptr;
}

std::optional<CRespondHandler::StatusLine> CRespondHandler::ParseStatusLine(std::string_view line) {
  const size_t first = line.find(' ');
  if (first == line.npos) return std::nullopt;
  const std::string_view rest = line.substr(first + 1);
  const size_t second = rest.find(' ');
  const std::string_view code = rest.substr(0, second);
  // Without a reason phrase, only a numeric code tells a status line from any two words.
  const bool hasReason = second != rest.npos;
  if (!hasReason && (code.empty() || code.find_first_not_of("0123456789") != code.npos)) return std::nullopt;
  return StatusLine{.version = line.substr(0, first),
                    .code = static_cast<int>(std::clamp<int64_t>(LeadingNumber(code).value_or(0), INT_MIN, INT_MAX)),
                    .reason = hasReason ? rest.substr(second + 1) : std::string_view{}};
}

bool CRespondHandler::OnStatusLine(const char* text, size_t length, const char*& end) {
  const std::optional<StatusLine> parts = ParseStatusLine({text, length});
  if (!parts) return false;
  version_ = parts->version;
  statusCode_ = parts->code;
  reason_ = parts->reason;
  end = text + length;
  return true;
}
