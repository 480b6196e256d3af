// What an item puts on the wire, and what it makes of the answer.
#include <ctime>
#include <set>

#include "framework/util/text.h"
#include "tests/support/process.h"
#include "tests/upload/upload_fixture.h"

namespace {

using std::string;
using test::Connection;
using test::ScriptedServer;
using test::WaitUntil;

class Request : public UploadFixture {
 protected:
  // Every byte that the item sends for this file.
  static string Capture(const test::Item& item, const std::filesystem::path& file, std::wstring_view uri = L"/") {
    string request;
    const ScriptedServer server{[&](Connection& client) {
      request = client.ReceiveRequest();
      client.Send(test::HttpResponse(""));
      request += client.ReceiveToEnd();
    }};
    EXPECT_EQ(item.Start(server.WideAddress(), file, uri), S_OK);
    EXPECT_TRUE(WaitUntil([&] { return server.Finished() == 1; }));
    return request;
  }

  static std::wstring Widen(const string& ascii) { return {ascii.begin(), ascii.end()}; }

  static string Between(const string& text, const string& before, const string& after) {
    const size_t start = text.find(before) + before.size();
    return text.substr(start, text.find(after, start) - start);
  }

  // The boundary that the C library's own generator gives in this second.
  static string BoundaryAt(time_t second) {
    srand(static_cast<unsigned>(second));
    size_t digits = 0;
    while (digits < 14) digits = rand() % 19;
    string boundary = string(27, '-') + "123456789ABCDEF"[rand() % 15];
    while (boundary.size() < 27 + digits) boundary += "0123456789ABCDEF"[rand() % 16];
    return boundary;
  }
};

TEST_F(Request, IsExactToTheByte) {
  const auto file = MakeFile(L"誠.jpg", 9000);
  test::UploadHost host;
  const test::Item item = host.NewItem();
  srand(7);
  const int hostsNextNumber = rand();
  srand(7);
  const time_t start = time(nullptr);
  const string request = Capture(item, file, L"/a b?c=中\u0100");
  EXPECT_EQ(rand(), hostsNextNumber);

  std::set<string> boundaries;
  for (time_t second = start; second <= time(nullptr); ++second) boundaries.insert(BoundaryAt(second));
  const string boundary = Between(request, "boundary=", "\r\n");
  EXPECT_TRUE(boundaries.contains(boundary)) << boundary;

  const string part = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"filedata\"; filename=\"" +
                      folder.Path().generic_string() + "/\xD5\x5C.jpg\"\r\nContent-Type: image/jpeg\r\n\r\n" +
                      test::ReadBytes(file);
  const string body = part + "\r\n--" + boundary + "--\r\n";
  const string head =
      string{"POST /a b?c="} + (GetACP() == 936 ? "\xD6\xD0?" : "??") +
      " HTTP/1.1\r\n"
      "Accept: image/jpeg, application/x-ms-application, image/gif, application/xaml+xml, image/pjpeg, "
      "application/x-ms-xbap, application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*\r\n"
      "Referer: http://127.0.0.1/\r\n"
      "User-Agent: Zarn; \r\n"
      "Content-Type: multipart/form-data; boundary=" +
      boundary + "\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(body.size()) +
      "\r\nCache-Control: no-cache\r\n\r\n";
  EXPECT_EQ(request.substr(0, head.size()), head);
  EXPECT_TRUE(request == head + body);
  EXPECT_EQ(item.ContentLength(), std::ssize(body));
  EXPECT_EQ(item.CurrentSize(), std::ssize(head + part));
}

TEST_F(Request, NamesTheFileAsItWasGivenAndWithNothingThatEndsTheName) {
  MakeFile(L"f.txt");
  MakeFile(L"\u00C0\u0E01");  // GBK has a look-alike for the first, and nothing for the second.
  std::filesystem::current_path(folder.Path());
  // No file has such a name, but a path can pass through one.
  const std::pair<const wchar_t*, string> kNames[] = {
      {L"f.txt", "f.txt"}, {L"\u00C0\u0E01", "??"}, {L"a\"b\r\nc\\..\\f.txt", "a%22b%0D%0Ac/../f.txt"}};
  test::UploadHost host;
  for (const auto& [path, sent] : kNames)
    EXPECT_EQ(Between(Capture(host.NewItem(), path), "filename=\"", "\"\r\n"), sent);
  std::filesystem::current_path(test::BuildFolder());
}

TEST_F(Request, TypesTheFileByWhatFollowsTheLastDotOfItsWholePath) {
  constexpr char kOctets[] = "application/octet-stream";
  std::filesystem::create_directory(folder / L"x.png");
  for (const wchar_t* const name : {L"x.png/photo", L"photo.png", L"notes.txt.gz", L"notes.gz.txt", L"png"})
    MakeFile(name);
  std::filesystem::current_path(folder.Path());
  // The key is all that follows the last dot, slashes included.
  const std::pair<const wchar_t*, string> kPaths[] = {
      {L"x.png/photo", kOctets},        // not the folder's extension
      {L"photo.png.", kOctets},         // nor the name of the file that is opened
      {L"notes.txt.gz", kOctets},       // nor the first extension
      {L"notes.gz.txt", "text/plain"},  // nor all that follows the first dot
      {L"png", kOctets},                // nor the whole path, which has no dot
  };
  test::UploadHost host;
  for (const auto& [path, type] : kPaths)
    EXPECT_EQ(Between(Capture(host.NewItem(), path), "\"\r\nContent-Type: ", "\r\n"), type) << path;
  std::filesystem::current_path(test::BuildFolder());
}

TEST_F(Request, IsRefusedWithoutConnectingWhenItCannotBeMadeSoundly) {
  const test::Listener server;
  const std::wstring address = server.WideAddress();
  const auto file = MakeFile(L"file");
  test::UploadHost host;
  const test::Item item = host.NewItem();

  for (const wchar_t control : {L'\r', L'\n', L'\0', L'\t', L'\x7F', L'\x85'}) {
    for (const auto& [name, uri] : {std::pair{address + control, std::wstring{L"/"}}, {address, {L'/', control}}}) {
      EXPECT_EQ(item.Start(name, file, uri), E_INVALIDARG);
      EXPECT_EQ(item.control->Start(test::MakeBstr(name), test::MakeBstr(uri)), E_INVALIDARG);
    }
  }
  EXPECT_EQ(item.control->StartWithoutDialog(nullptr, nullptr, nullptr), S_FALSE);
  for (const auto& path : {folder / L"missing", folder.Path()}) EXPECT_EQ(item.Start(address, path, L"/kept"), S_FALSE);
  EXPECT_EQ(item.Get(&IUploadItem::get_ReqURI), L"/kept");
  // The body of the first would fit, but not CurrentSize, which also counts the request head.
  for (const int64_t size : {INT32_MAX - 500LL, 1LL << 31, (1LL << 32) + 5}) {
    Resize(file, size);
    EXPECT_EQ(item.Start(address, file), S_FALSE) << size;
  }
  EXPECT_EQ(item.ContentLength(), 0);

  Resize(file, INT32_MAX - 2000);
  for (const wchar_t* const name : {L"127.0.0.1", L"127.0.0.1:65616", L"no..such..name:80"})
    EXPECT_EQ(item.Start(name, file), S_FALSE) << name;
  const test::Item orphan{test::CreateControl<IUploadItem>(CLSID_UploadItem)};
  EXPECT_EQ(orphan.Start(address, file), E_UNEXPECTED);
  EXPECT_EQ(orphan.control->Start(test::MakeBstr(address), nullptr), E_UNEXPECTED);
  EXPECT_EQ(orphan.Id(), 0);
  EXPECT_FALSE(server.HasCaller());

  EXPECT_EQ(item.Start(address, file), S_OK);
  EXPECT_GT(item.ContentLength(), INT32_MAX - 2000);
}

TEST_F(Request, HoldsTheAnnouncedBytesOfAFileThatGrowsAndIsDroppedForOneThatShrinks) {
  test::UploadHost host;
  for (const bool grows : {false, true}) {
    const auto file = MakeFile(L"file", kLargeFile);
    const string original = test::ReadBytes(file);
    string body, surplus;
    const ScriptedServer server{[&](Connection& client) {
      const size_t announced = test::AnnouncedLength(client.ReceiveHead());
      Resize(file, grows ? kLargeFile + 10'000 : kLargeFile - 10'000);
      body = client.Receive(announced);
      client.Send(test::HttpResponse(""));
      surplus = client.ReceiveToEnd();
    }};
    ASSERT_EQ(host.NewItem().Start(server.WideAddress(), file), S_OK);
    ASSERT_TRUE(WaitUntil([&] { return server.Finished() == 1 && IsClosed(file); }));
    const string closing = "\r\n" + body.substr(0, body.find('\r')) + "--\r\n";
    EXPECT_EQ(body.ends_with(closing), grows);
    EXPECT_EQ(body.ends_with(original + closing), grows);
    EXPECT_EQ(surplus, "");
  }
  ASSERT_TRUE(host.sink.Await(1));
  EXPECT_EQ(host.sink.ended, std::vector<LONG>{2});
}

TEST_F(Request, LeavesTheLatestRawResponseInTheItem) {
  const string chunked = "HTTP/1.1 500 \r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n0\r\n";
  const string large = test::HttpResponse(string(5000, 'x'));
  const std::wstring head = L"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n";
  const std::pair<string, std::wstring> kResponses[] = {
      {chunked, Widen(chunked)},
      {large, Widen(large)},
      {test::HttpResponse("\xD6\xD0!"), head + L"中!"},
      {test::HttpResponse("\xD6\r\n"), L""},
      {test::HttpResponse({"a\0\xD6", 3}), head + L"a"},
  };
  test::UploadHost host;
  const test::Item item = host.NewItem();
  EXPECT_EQ(item.Response(), std::nullopt);
  for (const auto& [response, text] : kResponses) {
    const ScriptedServer server{[&](Connection& client) {
      client.ReceiveRequest();
      for (size_t at = 0; at < response.size(); at += 13) client.Send(response.substr(at, 13));
    }};
    const size_t before = host.sink.ended.size();
    ASSERT_EQ(item.Start(server.WideAddress(), MakeFile(L"file")), S_OK);
    ASSERT_TRUE(host.sink.Await(before + 1));
    EXPECT_EQ(item.Response(), text);
  }
}

TEST_F(Request, EndsOnceAtTheFinalAnswerWhateverCameBeforeItAndWhetherOrNotItMayHaveABody) {
  const string goOn = "HTTP/1.1 100 Continue\r\n\r\n";
  const std::pair<string, string> kAnswers[] = {
      // sent before the request's body is read, and after
      {"", "HTTP/1.1 204 No Content\r\n\r\n"},
      {"", "HTTP/1.1 304 Not Modified\r\nContent-Length: 5\r\n\r\n"},
      {goOn, test::HttpResponse("ok")},
      {"HTTP/1.1 103 Early Hints\r\nLink: </a.css>; rel=preload\r\n\r\n" + goOn, test::HttpResponse("ok")},
  };
  test::UploadHost host;
  std::vector<LONG> ended;
  for (const auto& [interim, answer] : kAnswers) {
    const ScriptedServer server{[&](Connection& client) {
      const size_t announced = test::AnnouncedLength(client.ReceiveHead());
      client.Send(interim);
      client.Receive(announced);
      client.Send(answer);
      client.ReceiveToEnd();
    }};
    const test::Item item = host.NewItem();
    ASSERT_EQ(item.Start(server.WideAddress(), MakeFile(L"file")), S_OK);
    ended.push_back(item.Id());
    ASSERT_TRUE(host.sink.Await(ended.size())) << answer;
    ASSERT_TRUE(WaitUntil([&] { return server.Finished() == 1; }));
    EXPECT_EQ(host.sink.ended, ended);
    EXPECT_EQ(item.Response(), Widen(interim + answer));
  }
}

// Each floods the upload with a response that never ends, and could take every byte of the host's address space.
TEST_F(Request, DropsAnEndlessResponseEarlyAndAtLittleCostToTheHost) {
  constexpr size_t kMiB = 1 << 20;
  constexpr size_t kFloodEnd = 768 * kMiB;
  constexpr size_t kMuchLess = 64 * kMiB;
  const string ok = "HTTP/1.1 200 OK\r\n";
  string headers;
  while (headers.size() < 64 * 1024) headers += "X-More: " + std::to_string(headers.size()) + "\r\n";
  string chunks;
  while (chunks.size() < 64 * 1024) chunks += "fff\r\n" + string(0xFFF, 'c') + "\r\n";
  const std::pair<string, string> kFloods[] = {
      // the start, and what repeats
      {ok + "X-Endless: ", string(64 * 1024, 'a')},                               // a header line
      {ok, headers},                                                              // header lines
      {ok + "Content-Length: 2000000000\r\n\r\n", test::RandomBytes(64 * 1024)},  // a body
      {ok + "Transfer-Encoding: chunked\r\n\r\n", chunks},                        // chunks
      {ok + "Transfer-Encoding: chunked\r\n\r\n", string(64 * 1024, '1')},        // a chunk's size
  };
  const auto file = MakeFile(L"file");
  test::UploadHost host;
  const test::Item item = host.NewItem();
  for (const auto& [start, more] : kFloods) {
    std::atomic<size_t> sent = 0;
    const ScriptedServer server{[&](Connection& client) {
      client.ReceiveRequest();
      if (!client.Send(start)) return;
      while (sent < kFloodEnd && client.Send(more)) sent += more.size();
    }};
    const size_t before = test::WorkingSetBytes();
    size_t most = before;
    ASSERT_EQ(item.Start(server.WideAddress(), file), S_OK);
    ASSERT_TRUE(WaitUntil([&] {
      most = std::max(most, test::WorkingSetBytes());
      return server.Finished() == 1;
    }));
    EXPECT_LT(sent, kMuchLess) << start;
    EXPECT_LT(most - before, kMuchLess) << start;
  }
  EXPECT_EQ(host.sink.ended, std::vector<LONG>{});
  EXPECT_EQ(item.Response(), std::nullopt);
}

// Wherever the reads cut them, and with those of interim responses counted in.
TEST_F(Request, TakesHeadsOfUpTo64KiBAndDropsAResponseWithOneByteMore) {
  constexpr size_t kLimit = 64 * 1024;
  const auto answerOf = [](size_t headBytes, const string& interim) {
    const string start = interim + "HTTP/1.1 204 No Content\r\nX-Padding: ", end = "\r\n\r\n";
    return start + string(headBytes - start.size() - end.size(), 'p') + end;
  };
  const auto file = MakeFile(L"file");
  test::UploadHost host;
  std::vector<LONG> ended;
  for (const string interim : {"", "HTTP/1.1 100 Continue\r\n\r\n"}) {
    // The taken one last, so that its event comes after any that the other fired.
    for (const size_t headBytes : {kLimit + 1, kLimit}) {
      const string answer = answerOf(headBytes, interim);
      const ScriptedServer server{[&](Connection& client) {
        client.ReceiveRequest();
        client.Send(answer);
        client.ReceiveToEnd();
      }};
      const test::Item item = host.NewItem();
      ASSERT_EQ(item.Start(server.WideAddress(), file), S_OK);
      if (headBytes == kLimit) ended.push_back(item.Id());
      ASSERT_TRUE(host.sink.Await(ended.size()) && WaitUntil([&] { return server.Finished() == 1; }));
      EXPECT_EQ(item.Response(), headBytes == kLimit ? std::optional{Widen(answer)} : std::nullopt);
    }
  }
  EXPECT_EQ(host.sink.ended, ended);
}

// The largest response that is taken costs the host the text that it reads as HttpReault, and not much more.
TEST_F(Request, TakesAResponseJustWithinTheLimitAtLittleMoreThanTheCostOfItsText) {
  constexpr size_t kMiB = 1 << 20;
  const string answer = test::HttpResponse(string(16 * kMiB - 100, 'b'));
  const ScriptedServer server{[&](Connection& client) {
    client.ReceiveRequest();
    client.Send(answer);
    client.ReceiveToEnd();
  }};
  test::UploadHost host;
  const test::Item item = host.NewItem();
  const size_t before = test::WorkingSetBytes();
  size_t most = before;
  ASSERT_EQ(item.Start(server.WideAddress(), MakeFile(L"file")), S_OK);
  ASSERT_TRUE(WaitUntil([&] {
    most = std::max(most, test::WorkingSetBytes());
    return server.Finished() == 1;
  }));
  ASSERT_TRUE(host.sink.Await(1));
  // The text in UTF-16, and the raw bytes that it was made from.
  EXPECT_LT(most - before, 3 * answer.size() + 8 * kMiB);
  EXPECT_EQ(item.Response()->size(), answer.size());
}

// An answer with neither a length nor chunks is whole when the server closes the connection in order, whatever follows
// that end. Any other end before an answer is whole, and any answer past a limit, is a broken connection: no event,
// and HttpReault as it was. Such an answer that comes before the request is whole stops the sending only if it refuses
// the request; a server that accepts at once may read the rest after its head.
TEST_F(Request, EndsWithTheConnectionOnlyAnAnswerWithoutFramingThatTheServerClosesInOrder) {
  // What the server does once it has answered.
  enum class End {
    Close,                 // shuts its sending side, reads to the end of the request and closes
    Reset,                 // resets at once
    ReadWhatHasCome,       // waits until no more comes for a while, reads what has come, and closes
    ReadToTheEnd,          // reads to the end of the request, and closes
    ReadToTheEndAndReset,  // reads to the end of the request, shuts its sending side and resets at once
    ReadAndReport,         // reads the request's body, or what comes of it before its end, says how much, and closes
  };
  // An early answer comes once the head has come, before most of a body that the sockets cannot hold.
  enum class Answered { AfterTheRequest, EarlyToAccept, EarlyToRefuse };
  using enum End;
  using enum Answered;
  const string ok = "HTTP/1.0 200 OK\r\n", refusal = "HTTP/1.0 413 Content Too Large\r\n";
  const string goOn = "HTTP/1.1 100 Continue\r\n\r\n";
  string headers;
  while (headers.size() <= 64 * 1024) headers += "X-More: " + std::to_string(headers.size()) + "\r\n";
  const struct {
    string answer;
    End end;
    bool whole;
    Answered answered = AfterTheRequest;
  } kEnds[] = {
      {ok + "Server: x\r\n\r\nno length", Close, true},
      {ok + "\r\n", Close, true},
      {goOn + ok + "\r\nafter an interim head", Close, true},
      {refusal + "\r\nrefused", ReadWhatHasCome, true, EarlyToRefuse},
      {refusal + "\r\nrefused", ReadToTheEnd, true, EarlyToRefuse},
      {refusal + "\r\nrefused", ReadToTheEndAndReset, true, EarlyToRefuse},
      // The status alone tells an early acceptance from a refusal.
      {ok + "\r\nread ", ReadAndReport, true, EarlyToAccept},
      {"HTTP/1.0 299 Odd\r\n\r\nread ", ReadAndReport, true, EarlyToAccept},
      {"HTTP/1.0 300 Multiple Choices\r\n\r\nread ", ReadAndReport, true, EarlyToRefuse},
      {refusal + "\r\nread ", ReadAndReport, true, EarlyToRefuse},
      {"HTTP/1.0 500 Internal Server Error\r\n\r\nread ", ReadAndReport, true, EarlyToRefuse},
      {ok + "\r\nno length", Reset, false},
      {"", Reset, false},
      {"", Close, false},
      {ok + "Content-Le", Close, false},
      {goOn, Close, false},
      {"nonsense\r\n\r\n", Close, false},
      {ok + "Content-Length: 9\r\n\r\nshort", Close, false},
      {ok + "Content-Length: -1\r\n\r\n", Close, false},
      {ok + "Transfer-Encoding: chunked\r\n\r\n5\r\nab", Close, false},
      {ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\n\r\n", Close, false},
      {ok + headers + "\r\n", Close, false},
      {ok + "\r\n" + string(16 << 20, 'b'), Close, false},
  };
  const auto file = MakeFile(L"file"), largeFile = MakeFile(L"large", kLargeFile);
  test::UploadHost host;
  const test::Item item = host.NewItem();
  EXPECT_EQ(item.Start(AnsiToWString(test::RefusingAddress().c_str()), file), S_OK);
  const ScriptedServer first{Accept};
  ASSERT_EQ(item.Start(first.WideAddress(), file), S_OK);
  size_t events = 1;
  ASSERT_TRUE(host.sink.Await(events));
  string response = test::HttpResponse("ok");

  for (const auto& [answer, end, whole, answered] : kEnds) {
    SCOPED_TRACE(answer.substr(0, 100));
    const bool early = answered != AfterTheRequest;
    size_t announced = 0, bodyRead = 0;  // What the server has read of the body.
    LONG wholeRequest = 0;               // What CurrentSize counts of the whole request: all but its closing delimiter.
    string report;
    const ScriptedServer server{[&](Connection& client) {
      const string head = client.ReceiveHead();
      announced = test::AnnouncedLength(head);
      const string closing = "\r\n--" + Between(head, "boundary=", "\r\n") + "--\r\n";
      wholeRequest = static_cast<LONG>(head.size() + announced - closing.size());
      if (!early) bodyRead = client.Receive(announced).size();
      client.Send(answer);
      switch (end) {
        case Close: client.HalfClose(), client.ReceiveToEnd(); break;
        case Reset: client.Reset(); break;
        case ReadWhatHasCome: client.StallUntilQuiet(), client.ReceiveWhatHasCome(); break;
        case ReadToTheEnd: bodyRead = client.ReceiveToEnd().size(); break;
        case ReadToTheEndAndReset:
          bodyRead = client.ReceiveToEnd().size();
          client.HalfClose(), client.Reset();
          break;
        case ReadAndReport:
          bodyRead = client.Receive(announced).size();
          report = std::to_string(bodyRead);
          client.Send(report);
          break;
      }
    }};
    ASSERT_EQ(item.Start(server.WideAddress(), early ? largeFile : file), S_OK);
    if (whole) {
      ASSERT_TRUE(host.sink.Await(++events));
    }
    // A server that closes finishes once the item has closed too, which it does after it has heard the end. One that
    // resets finishes at once: an event that the reset fired would come before the last one below.
    ASSERT_TRUE(WaitUntil([&] { return server.Finished() == 1; }));
    if (whole) response = answer + report;
    EXPECT_EQ(item.Response(), Widen(response));
    // Only a refusal stops the sending.
    if (answered == EarlyToRefuse) {
      EXPECT_LT(bodyRead, announced);
      EXPECT_LT(item.CurrentSize(), item.ContentLength());
    } else {
      EXPECT_EQ(bodyRead, announced);
      EXPECT_EQ(item.CurrentSize(), wholeRequest);
    }
  }

  // Any event of a broken end would have come before this one's.
  const test::Item later = host.NewItem();
  const ScriptedServer sound{Accept};
  ASSERT_EQ(later.Start(sound.WideAddress(), file), S_OK);
  ASSERT_TRUE(host.sink.Await(events + 1));
  std::vector<LONG> ended(events, item.Id());
  ended.push_back(later.Id());
  EXPECT_EQ(host.sink.ended, ended);
}

// As a server does that refuses the body and stops sending, but reads on so that its close is no reset.
TEST_F(Request, AnEarlyAnswerWithoutFramingEndsTheUploadAndReleasesTheFileWhenTheServerCloses) {
  const auto file = MakeFile(L"file", kLargeFile);
  const string refusal = "HTTP/1.0 413 Request Entity Too Large\r\n\r\nno more";
  const ScriptedServer server{[&](Connection& client) {
    client.ReceiveHead();
    client.Send(refusal);
    client.HalfClose();
    client.ReceiveToEnd();
  }};
  test::UploadHost host;
  host.sink.onEnd = [&](LONG) { EXPECT_TRUE(IsClosed(file)); };
  const test::Item item = host.NewItem();
  ASSERT_EQ(item.Start(server.WideAddress(), file), S_OK);
  ASSERT_TRUE(host.sink.Await(1));
  EXPECT_EQ(item.Response(), Widen(refusal));
  EXPECT_LT(item.CurrentSize(), item.ContentLength());
  EXPECT_TRUE(WaitUntil([&] { return server.Finished() == 1; }));
}

TEST_F(Request, ItemsAreNumberedByTheirManagerAndStartBlank) {
  const test::UploadHost host, other;
  EXPECT_EQ(host.NewItem().Id(), 1);
  EXPECT_EQ(host.manager->Upload(nullptr), E_POINTER);
  EXPECT_EQ(host.NewItem().Id(), 2);
  const test::Item item = other.NewItem();
  EXPECT_EQ(item.Id(), 1);
  EXPECT_EQ(item.CurrentSize(), 0);
  EXPECT_EQ(item.Get(&IUploadItem::get_ReqURI), L"");

  IUploadItem& control = *item.control.Get();
  EXPECT_EQ(control.put_ReqURI(test::MakeBstr(L"/uri")), S_OK);
  EXPECT_EQ(control.put_FilePath(test::MakeBstr(L"path")), S_OK);
  EXPECT_EQ(item.Get(&IUploadItem::get_ReqURI), L"/uri");
  EXPECT_EQ(item.Get(&IUploadItem::get_FilePath), L"");
  EXPECT_EQ(control.get_FilePath(nullptr), S_OK);
  for (const HRESULT result :
       {control.get_ReqURI(nullptr), control.get_CurrentSize(nullptr), control.get_ObjID(nullptr),
        control.get_HttpReault(nullptr), control.get_ContentLength(nullptr)})
    EXPECT_EQ(result, E_POINTER);
}

}  // namespace
