/*
 * Uploads a file to a scripted server that accepts it, and compares the ids that the sinks advised
 * on the manager's connection point have recorded. Connections are added, listed and removed
 * through that same point, before an upload or from inside a handler.
 */
#include <olectl.h>

#include "tests/upload/upload_fixture.h"

namespace {

class Events : public UploadFixture {
 protected:
  const test::ScriptedServer server{Accept};
  const std::filesystem::path file = MakeFile(L"file");
};

TEST_F(Events, ReachEverySinkInTheOrderOfAdviseWhateverTheOthersAnswer) {
  test::EndUploadSink second;
  test::UploadHost host;
  const DWORD cookie = host.Advise(second);
  host.sink.answer = E_FAIL;
  // The host's own sink was connected first, so the second must still be empty here, and E_FAIL
  // must not end the round.
  host.sink.onEnd = [&](LONG) { EXPECT_TRUE(second.ended.empty()); };
  ASSERT_EQ(host.NewItem().Start(server.WideAddress(), file), S_OK);
  ASSERT_TRUE(second.Await(1));
  EXPECT_EQ(host.sink.ended, second.ended);

  DWORD refused = 1;
  EXPECT_EQ(host.Point()->Advise(host.manager.Get(), &refused), CONNECT_E_CANNOTCONNECT);
  EXPECT_EQ(refused, 0u);
  ComPtr<IEnumConnections> connections;
  ASSERT_EQ(host.Point()->EnumConnections(&connections), S_OK);
  // Room for three, so that a count of 2 shows that the refused sink left no connection.
  CONNECTDATA data[3]{};
  ULONG count = 0;
  connections->Next(3, data, &count);
  ASSERT_EQ(count, 2u);
  EXPECT_TRUE(data[0].pUnk == &host.sink && data[0].dwCookie == host.cookie);
  EXPECT_TRUE(data[1].pUnk == &second && data[1].dwCookie == cookie);
  // Next hands out each pUnk with a reference that the caller owns.
  for (ULONG i = 0; i < count; ++i) data[i].pUnk->Release();

  EXPECT_EQ(host.Point()->Unadvise(cookie), S_OK);
  EXPECT_EQ(host.Point()->Unadvise(cookie), CONNECT_E_NOCONNECTION);
}

TEST_F(Events, AHandlerMayAdviseUnadviseAndStartTheNextUpload) {
  test::EndUploadSink dropped, added;
  test::UploadHost host;
  const DWORD droppedCookie = host.Advise(dropped);
  // Runs for upload 1, before dropped has had its turn: dropped must hear nothing, and added only
  // upload 2.
  host.sink.onEnd = [&](LONG) {
    EXPECT_EQ(host.Point()->Unadvise(host.cookie), S_OK);
    EXPECT_EQ(host.Point()->Unadvise(droppedCookie), S_OK);
    host.Advise(added);
    EXPECT_EQ(host.NewItem().Start(server.WideAddress(), file), S_OK);
  };
  ASSERT_EQ(host.NewItem().Start(server.WideAddress(), file), S_OK);
  ASSERT_TRUE(added.Await(1));
  EXPECT_EQ(host.sink.ended, std::vector<LONG>{1});
  EXPECT_EQ(dropped.ended, std::vector<LONG>{});
  EXPECT_EQ(added.ended, std::vector<LONG>{2});
}

}  // namespace
