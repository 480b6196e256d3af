#include "framework/http/http_parser.h"

#include <gtest/gtest.h>

namespace {

using std::string;

struct Parsed {
  Parsed() = default;
  explicit Parsed(std::string_view run) { Feed(run); }

  // Returns what was not consumed.
  std::string_view Feed(std::string_view run) { return run.substr(parser.Parse(run.data(), run.size()) - run.data()); }
  bool IsComplete() const { return parser.GetState() == HttpState::Complete; }
  string Body() const { return {response.GetBody(), response.GetBodyLength()}; }

  CRespondHandler response;
  CHttpParser parser{&response};
};

const string kOk = "HTTP/1.1 200 OK\r\n";
const string kChunked = kOk + "Transfer-Encoding: chunked\r\n\r\n";
const string kHints = "HTTP/1.1 103 Early Hints\r\nLink: </a>\r\nTransfer-Encoding: chunked\r\n\r\n";

TEST(HttpParser, CompletesAtTheLastByteWhereverTheInputIsSplit) {
  const std::pair<string, string> kResponses[] = {
      {kOk + "Content-Length: 5\r\n\r\nhello", "hello"},
      {kOk + "content-LENGTH : \t3 bytes\r\nContent-Length2: 9\r\n\r\n" + string{"a\0b", 3}, {"a\0b", 3}},
      {kOk + "Content-Length: 0\r\n\r\n", ""},
      {"HTTP/1.1 200 \r\nContent-Length: 1\r\n\r\nx", "x"},
      {kChunked + "3\r\na\r\n\r\n0A;name=value\r\n0123456789\r\n0\r\n", "a\r\n0123456789"},
      {kOk + "Content-Length: 2\r\nTransfer-Encoding:  IDENTITY \r\n\r\nab", "ab"},
      {kOk + "Content-Length: 1\r\nTransfer-Encoding: gzip\r\n\r\n2\r\nab\r\n0\r\n", "ab"},
      {kOk + "Transfer-Encoding: chunked\r\nContent-Length: 3\r\n\r\n0\r\n", "0\r\n"},
      // No body, whatever the headers say; an interim response's head is passed over, framing and all.
      {"HTTP/1.1 204 No Content\r\n\r\n", ""},
      {"HTTP/1.1 204\r\nContent-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n", ""},
      {"HTTP/1.1 304 Not Modified\r\nContent-Length: 100\r\n\r\n", ""},
      {"HTTP/1.1 304 Not Modified\r\nContent-Length: -1\r\n\r\n", ""},
      {"HTTP/1.1 100 Continue\r\n\r\n" + kOk + "Content-Length: 2\r\n\r\nok", "ok"},
      {kHints + "HTTP/1.1 100 Continue\r\nContent-Length: 0\r\n\r\n" + kOk + "Content-Length: 2\r\n\r\nok", "ok"},
      {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 304 Not Modified\r\nContent-Length: 3\r\n\r\n", ""},
      {"HTTP/1.1 101 Switching Protocols\r\nUpgrade: h2c\r\n\r\n" + kOk + "Content-Length: 2\r\n\r\nok", "ok"},
  };
  for (const auto& [text, body] : kResponses) {
    for (size_t cut = 0; cut < text.size(); ++cut) {
      Parsed parsed{text.substr(0, cut)};
      EXPECT_FALSE(parsed.IsComplete()) << text << " cut at " << cut;
      EXPECT_EQ(parsed.Feed(text.substr(cut) + "next"), "next") << text << " cut at " << cut;
      EXPECT_TRUE(parsed.IsComplete()) << text << " cut at " << cut;
      EXPECT_EQ(parsed.Body(), body) << text << " cut at " << cut;
    }
  }
}

TEST(HttpParser, NeverCompletesADamagedOrEndlessResponse) {
  const string kResponses[] = {
      "HTTP/1.1\r\n",
      "HTTP/1.1 OK\r\n",
      "\r\n",
      kOk + "\r\n",
      kOk + "Content-Length: -1\r\n",
      kOk + "Content-Length: many\r\n",
      kOk + "Content-Length\r\n",
      kOk + "Content-Length: 2147483648\r\n",
      kOk + "Content-Length: 18446744073709551616\r\n",
      kChunked + "zz\r\n",
      kChunked + "\n",
      kChunked + "1\r\na\r\n;0\r\n",
      kChunked + "-1\r\n",
      kChunked + "80000000\r\n",
      kChunked + "100000000\r\n",
  };
  for (const string& text : kResponses) {
    Parsed parsed{text};
    for (const string& more : {string{"Content-Length: 0\r\n\r\n0\r\n"}, kOk + "Content-Length: 0\r\n\r\n"}) {
      EXPECT_FALSE(parsed.IsComplete()) << text;
      parsed.Feed(more);
    }
    EXPECT_FALSE(parsed.IsComplete()) << text;

    parsed.parser.Reset();
    parsed.Feed(kOk + "Content-Length: 0\r\n\r\n");
    EXPECT_TRUE(parsed.IsComplete()) << text;
  }
  EXPECT_EQ(Parsed{"HTTP/1.1 200 OK\nContent-Length: 0\n\n"}.parser.GetState(), HttpState::Headers);
  EXPECT_EQ(Parsed{kChunked + "Content-Length: 0\r\n"}.parser.GetState(), HttpState::Body);
}

// An orderly end of the input is the end of a body that has neither a length nor chunks, and of nothing else.
TEST(HttpParser, CompletesAtTheEndOfTheInputOnlyABodyWithoutFraming) {
  const std::pair<string, std::optional<string>> kEnds[] = {
      {"HTTP/1.0 200 OK\r\nServer: x\r\n\r\nall\r\n\r\nof it", "all\r\n\r\nof it"},
      {kOk + "\r\n", ""},
      {kOk + "Transfer-Encoding: identity\r\n\r\nab", "ab"},
      {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.0 200 OK\r\n\r\nok", "ok"},
      // in the head, after an interim one or a refused status line, in a body of known length, in and after a chunk
      {"", std::nullopt},
      {kOk + "Content-Le", std::nullopt},
      {kOk, std::nullopt},
      {"HTTP/1.1 100 Continue\r\n\r\n", std::nullopt},
      {"HTTP/1.1 OK\r\n\r\nrefused", std::nullopt},
      {kOk + "Content-Length: 5\r\n\r\nhell", std::nullopt},
      {kChunked + "5\r\nhel", std::nullopt},
      {kChunked + "5\r\nhello\r\n", std::nullopt},
  };
  for (const auto& [text, body] : kEnds) {
    for (size_t cut = 0; cut <= text.size(); ++cut) {
      Parsed parsed{text.substr(0, cut)};
      parsed.Feed(text.substr(cut));
      EXPECT_FALSE(parsed.IsComplete()) << text << " cut at " << cut;
      parsed.parser.ParseEnd();
      EXPECT_EQ(parsed.IsComplete() ? std::optional{parsed.Body()} : std::nullopt, body) << text << " cut at " << cut;
    }
  }
}

TEST(HttpParser, CollectsThePartsOfSuccessiveMessages) {
  Parsed parsed;
  const string two =
      "HTTP/1.0 404 Not Found\r\nA: 1:2 \r\nbare\r\n: nameless\r\nContent-Length: 1\r\n\r\nx"
      "HTTP/1.1 201\r\nA:\r\nContent-Length: 1\r\n\r\ny";
  const std::string_view second = parsed.Feed(two);
  const CRespondHandler& response = parsed.response;
  EXPECT_STREQ(response.GetVersion(), "HTTP/1.0");
  EXPECT_EQ(response.GetStatusCode(), 404);
  EXPECT_EQ(response.GetReason(), "Not Found");
  EXPECT_STREQ(response.GetHeader("bare", 0), "bare");
  for (const char* const absent : {"a", "", static_cast<const char*>(nullptr)})
    EXPECT_FALSE(response.GetHeader(absent, 0));

  parsed.Feed(second.substr(0, 1));
  EXPECT_EQ(parsed.parser.GetState(), HttpState::Idle);
  parsed.Feed(second.substr(1));
  EXPECT_EQ(response.GetStatusCode(), 201);
  EXPECT_EQ(response.GetReason(), "");
  EXPECT_STREQ(response.GetHeader("A", 0), "1:2");
  EXPECT_STREQ(response.GetHeader("A", 1), "");
  EXPECT_FALSE(response.GetHeader("A", 2));
  EXPECT_EQ(parsed.Body(), "xy");
}

TEST(HttpParser, StopsWhereTheSinkRefusesOrIsMissing) {
  struct : CRespondHandler {
    bool OnBody(const char* data, size_t, const char*& end) override {
      end = data + 2;
      return false;
    }
  } fussy;
  Parsed parsed;
  const string text = kOk + "Content-Length: 5\r\n\r\nhello";
  EXPECT_EQ(parsed.parser.SetSink(nullptr), &parsed.response);
  EXPECT_EQ(parsed.Feed(text), text);
  parsed.parser.SetSink(&fussy);
  EXPECT_EQ(parsed.Feed(text), "llo");
  EXPECT_FALSE(parsed.IsComplete());
}

TEST(RespondHandler, SplitsAStatusLineAtItsFirstTwoBlanks) {
  const std::pair<string, string> kLines[] = {
      {"HTTP/1.1 200 OK", "HTTP/1.1|200|OK"},
      {"HTTP/1.0 404 Not  Found ", "HTTP/1.0|404|Not  Found "},
      {"HTTP/1.1 204", "HTTP/1.1|204|"},
      {"HTTP/1.1 200 ", "HTTP/1.1|200|"},
      {"HTTP/1.1 x2 y", "HTTP/1.1|0|y"},
      {"HTTP/1.1 99999999999 y", "HTTP/1.1|2147483647|y"},
      {"HTTP/1.1 OK", "none"},
      {"HTTP/1.1 ", "none"},
      {"HTTP/1.1", "none"},
  };
  for (const auto& [line, parts] : kLines) {
    const auto split = CRespondHandler::ParseStatusLine(line);
    EXPECT_EQ(split ? string{split->version} + '|' + std::to_string(split->code) + '|' + string{split->reason} : "none",
              parts);
  }
}

// Recursion would overflow the stack here, and quadratic work would outlast the suite's time limit.
TEST(HttpParser, TakesAMillionChunksAtOnceAndAHugeLineByteByByte) {
  constexpr size_t kCount = 1'000'000;
  Parsed parsed{kOk};
  for (size_t i = 0; i < kCount; ++i) parsed.Feed("x");
  string rest = "\r\nTransfer-Encoding: chunked\r\n\r\n";
  for (size_t i = 0; i < kCount; ++i) rest += "1\r\nx\r\n";
  parsed.Feed(rest + "0\r\n");
  EXPECT_TRUE(parsed.IsComplete());
  EXPECT_EQ(parsed.response.GetBodyLength(), kCount);
}

// Where a string's own growth would almost double it, its last step past a power of two.
TEST(AppendBytes, GrowsATextNoFurtherThanThePowerOfTwoThatHoldsIt) {
  constexpr size_t kPowerOfTwo = 1 << 20;
  string text;
  for (const string piece(977, 'x'); text.size() + piece.size() <= kPowerOfTwo;) AppendBytes(text, piece);
  EXPECT_EQ(text.capacity(), kPowerOfTwo);
  EXPECT_EQ(text, string(text.size(), 'x'));
}

}  // namespace
