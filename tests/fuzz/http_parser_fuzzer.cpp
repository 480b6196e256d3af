// Whatever a server sends, the parser stays within its input and reads the same wherever that input is cut.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/http/http_parser.h"

namespace {

// Writes down all that the parser does, in a form that does not depend on how the body was cut.
class Transcript : public CRespondHandler {
 public:
  bool OnStatusLine(const char* line, size_t length, const char*& end) override {
    text.append("\nstatus ").append(line, length);
    return CRespondHandler::OnStatusLine(line, length, end);
  }

  bool OnHeader(const std::string& name, const std::string& value) override {
    text += "\nheader " + name + '=' + value;
    return CRespondHandler::OnHeader(name, value);
  }

  bool OnBody(const char* data, size_t length, const char*& end) override {
    text.append(data, length);
    return CRespondHandler::OnBody(data, length, end);
  }

  std::string text;
};

std::string ParseInRuns(std::string_view input, size_t runLength) {
  Transcript sink;
  CHttpParser parser{&sink};
  size_t consumed = 0;
  while (consumed < input.size()) {
    // A block of its own, so that the sanitizer sees a step past either end.
    const std::string_view part = input.substr(consumed, runLength);
    const std::vector<char> run(part.begin(), part.end());
    const size_t taken = parser.Parse(run.data(), run.size()) - run.data();
    if (taken > run.size()) abort();
    if (taken == 0) break;
    consumed += taken;
    if (parser.GetState() == HttpState::Complete) sink.text += "\ncomplete at " + std::to_string(consumed);
  }
  parser.ParseEnd();  // The connection's orderly end, which the final state shows.
  return sink.text + "\nstate " + std::to_string(static_cast<int>(parser.GetState())) + " at " +
         std::to_string(consumed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input{reinterpret_cast<const char*>(data), size};
  const std::string whole = ParseInRuns(input, size);
  for (const size_t runLength : {size_t{1}, 2 + size % 29}) {
    if (ParseInRuns(input, runLength) != whole) abort();
  }
  return 0;
}
