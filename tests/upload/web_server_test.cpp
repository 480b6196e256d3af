// Uploads to servers that we did not write.
#include <algorithm>
#include <numeric>

#include "tests/support/process.h"
#include "tests/upload/upload_fixture.h"

namespace {

using WebServer = UploadFixture;

// Werkzeug frames its answers. Python's own http.server, at HTTP/1.0, gives them neither a length nor chunks, and ends
// each by closing the connection.
TEST_F(WebServer, WerkzeugAndPythonsHttpServerReceiveEveryFileIntactUnderItsName) {
  constexpr wchar_t kOctets[] = L"application/octet-stream";
  const struct {
    const wchar_t* name;
    size_t size;
    const wchar_t* type;
  } kFiles[] = {
      {L"empty.txt", 0, L"text/plain"},
      {L"one piece.docx", 4096, L"application/msword"},
      {L"two.pieces.ice", 4097, L"x-conference/x-cooltalk"},
      {L"照片.jpg", 5'000'001, L"image/jpeg"},
      {L"誠誠.doc", 100, L"application/msword"},  // In GBK its second byte is a backslash.
      {L"capitals.JPG", 1, kOctets},
      {L"unlisted.htm", 1, kOctets},
      {L"png", 1, kOctets},
  };
  const std::pair<std::wstring, std::wstring> kServers[] = {
      {test::WerkzeugAddress(), L"HTTP/1.1 200 OK\r\n"},
      {test::HttpServerAddress(), L"HTTP/1.0 200 OK\r\n"},
  };
  test::UploadHost host;
  for (const auto& [server, statusLine] : kServers) {
    for (const auto& [name, size, type] : kFiles) {
      const test::Item item = host.NewItem();
      const auto file = MakeFile(name, size);
      ASSERT_EQ(item.Start(server, file), S_OK) << name;
      ASSERT_TRUE(host.sink.Await(item.Id())) << statusLine << name;
      EXPECT_TRUE(item.Response()->starts_with(statusLine)) << *item.Response();
      EXPECT_EQ(item.ResponseBody(), test::Receipt(file, type));
    }
  }
}

TEST_F(WebServer, TwoHundredUploadsAtOnceEachArriveIntactAndFireOnce) {
  test::UploadHost host;
  std::vector<std::pair<test::Item, std::filesystem::path>> uploads;
  for (int i = 0; i < 200; ++i) uploads.emplace_back(host.NewItem(), MakeFile(std::to_wstring(i), 20'000 + 211 * i));
  for (const auto& [item, file] : uploads) ASSERT_EQ(item.Start(test::WerkzeugAddress(), file), S_OK);
  ASSERT_TRUE(host.sink.Await(uploads.size())) << host.sink.ended.size();

  for (const auto& [item, file] : uploads) EXPECT_EQ(item.ResponseBody(), test::Receipt(file));
  std::vector<LONG> ids(uploads.size());
  std::iota(ids.begin(), ids.end(), 1);
  std::ranges::sort(host.sink.ended);
  EXPECT_EQ(host.sink.ended, ids);
}

TEST_F(WebServer, AnEarly413OfNginxEndsTheUploadWithOneEvent) {
  const auto file = MakeFile(L"huge");
  Resize(file, 1'000'000'000);
  test::UploadHost host;
  host.sink.onEnd = [&](LONG) { EXPECT_TRUE(IsClosed(file)); };
  const test::Item refused = host.NewItem();
  ASSERT_EQ(refused.Start(test::NginxAddress(), file), S_OK);
  ASSERT_TRUE(host.sink.Await(1));
  EXPECT_TRUE(refused.Response()->starts_with(L"HTTP/1.1 413 ") && refused.Response()->ends_with(L"</html>\r\n"));
  EXPECT_LT(refused.CurrentSize(), refused.ContentLength());

  ASSERT_EQ(host.NewItem().Start(test::NginxAddress(), MakeFile(L"small")), S_OK);
  ASSERT_TRUE(host.sink.Await(2));
  EXPECT_EQ(host.sink.ended, (std::vector<LONG>{1, 2}));
}

TEST_F(WebServer, AScriptUploadsAFile) {
  const auto file = MakeFile(L"script.zip", 10'000);
  const auto [exitCode, output] = test::RunVbScript(
      LR"(
      Set manager = CreateObject("ZarnFileControl.UploadManager")
      Set item = manager.Upload()
      item.StartWithoutDialog ")" +
      test::WerkzeugAddress() + L"\", \"" + file.native() +
      LR"(", "/script"
      Do While item.HttpReault = "" : Loop
      WScript.Echo item.ObjID & " " & item.ReqURI & " " & item.HttpReault)");
  EXPECT_EQ(exitCode, 0u);
  const std::wstring text{output.begin(), output.end()};
  EXPECT_NE(text.find(L"1 /script HTTP/1.1 200"), text.npos) << output;
  std::wstring receipt = test::Receipt(file, L"application/zip");
  receipt.pop_back();
  EXPECT_NE(text.find(receipt), text.npos) << output;
}

}  // namespace
