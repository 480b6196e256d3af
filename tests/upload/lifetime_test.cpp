// Whenever the host lets go, nothing hangs, crashes or stays behind.
#include "tests/support/process.h"
#include "tests/upload/upload_fixture.h"

namespace {

using test::Connection;
using test::ScriptedServer;
using test::WaitUntil;

// GetModuleHandleW takes no reference, so asking does not keep the DLL loaded.
bool IsLoaded() { return GetModuleHandleW(test::ServerPath().c_str()) != nullptr; }

// Unloads the DLL at the first moment at which it allows that.
bool Unloads() {
  // A delay of 0 unloads at once, where the default may wait for minutes.
  CoFreeUnusedLibrariesEx(0, 0);
  return !IsLoaded();
}

// Dispatches nothing.
bool AwaitMessage() {
  // MWMO_INPUTAVAILABLE also reports messages that were seen earlier but still sit in the queue.
  // With no handles, 0 means a message; a timeout gives WAIT_TIMEOUT.
  return MsgWaitForMultipleObjectsEx(0, nullptr, 60'000, QS_POSTMESSAGE, MWMO_INPUTAVAILABLE) == 0;
}

// Each test must leave the DLL free to unload, which TearDown waits for while the servers still
// exist.
class UploadLifetime : public UploadFixture {
 protected:
  void TearDown() override { EXPECT_TRUE(WaitUntil(Unloads)); }

  // An upload that stays under way, until the server is resumed and reads to the end of the connection.
  test::Item StartStalled(const test::UploadHost& host) {
    const test::Item item = host.NewItem();
    EXPECT_EQ(item.Start(stalling.WideAddress(), large), S_OK);
    EXPECT_TRUE(WaitUntil([&] { return item.CurrentSize() > 100'000; }));
    return item;
  }

  bool StalledUploadsEnd(int count) {
    resumed = true;
    return WaitUntil([&] { return stalling.Finished() == count && IsClosed(large); });
  }

  const std::filesystem::path small = MakeFile(L"small"), large = MakeFile(L"large", kLargeFile);
  // Declared before the server whose handler reads it: members are destroyed in reverse order, so
  // the flag outlives that server.
  std::atomic<bool> resumed = false;
  const ScriptedServer prompt{Accept};
  const ScriptedServer stalling{[this](Connection& client) {
    client.Stall(resumed);
    Accept(client);
  }};
};

TEST_F(UploadLifetime, AnUploadFinishesWhileTheHostKeepsEitherTheManagerOrTheItem) {
  test::UploadHost keepsManager, keepsItem;
  // The returned item is dropped at once, so this host holds on to its manager alone.
  StartStalled(keepsManager);
  const test::Item item = StartStalled(keepsItem);
  keepsItem.manager = nullptr;
  resumed = true;
  EXPECT_TRUE(keepsManager.sink.Await(1) && keepsItem.sink.Await(1));
  EXPECT_EQ(item.ResponseBody(), L"ok");
}

TEST_F(UploadLifetime, ReleasingEverythingWhileTheServerStallsEndsItAllWithinTheCall) {
  const test::BlackHole hole;
  test::UploadHost host;
  StartStalled(host);
  StartStalled(host);
  EXPECT_EQ(host.NewItem().Start(hole.WideAddress(), large), S_OK);
  // The third upload goes elsewhere, so two connections are all that this server gets.
  ASSERT_TRUE(WaitUntil([&] { return stalling.Accepted() == 2; }));
  const int threads = test::CountThreads();

  host.manager = nullptr;
  // Checked without waiting, since the file must be closed by the time the release returns. Only
  // the thread count below is given time to fall.
  EXPECT_TRUE(IsClosed(large));
  EXPECT_TRUE(test::ServerIsIdle());
  EXPECT_TRUE(WaitUntil([&] { return test::CountThreads() < threads; }));
  EXPECT_TRUE(StalledUploadsEnd(2));
  EXPECT_TRUE(host.sink.ended.empty());
}

// A delivery is several calls into the host's apartment. The host lets go before each of them in turn.
TEST_F(UploadLifetime, ReleasingEverythingAtAnyStageOfADeliveryIsSafeAndSilencesTheSink) {
  // Stage n dispatches n messages and then lets go. If the third message brings the event, stages
  // 0 to 3 run and the last one lets go after it.
  for (int stage = 0, heard = 0; heard == 0; ++stage) {
    SCOPED_TRACE(stage);
    test::UploadHost host;
    // A message left over from the stage before would be counted as a call of this delivery.
    test::PumpMessages();
    ASSERT_EQ(host.NewItem().Start(prompt.WideAddress(), small), S_OK);
    for (int calls = 0; calls < stage; ++calls) {
      MSG message;
      ASSERT_TRUE(AwaitMessage() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
      DispatchMessageW(&message);
    }
    heard = static_cast<int>(host.sink.ended.size());
    // Unless the event has been heard, the next call must already be queued, so that the release
    // falls between its posting and its dispatch.
    ASSERT_TRUE(heard != 0 || AwaitMessage());

    host.manager = nullptr;
    // A result of 1 shows that nobody else still holds a reference.
    EXPECT_EQ(host.sink.AddRef(), 1u) << "The host must be free to destroy its sink now.";
    host.sink.Release();
    ASSERT_TRUE(WaitUntil(Unloads));
    EXPECT_EQ(std::ssize(host.sink.ended), heard);
  }
}

TEST_F(UploadLifetime, TheHostMayReleaseEverythingFromInsideItsHandler) {
  test::UploadHost host;
  test::Item stalled = StartStalled(host), item = host.NewItem();
  host.sink.onEnd = [&](LONG) {
    // Drops the upload under way as well as the one whose event is being handled.
    stalled = item = {};
    host.manager = nullptr;
    EXPECT_FALSE(Unloads()) << "The worker is still in the DLL.";
  };
  ASSERT_EQ(item.Start(prompt.WideAddress(), small), S_OK);
  ASSERT_TRUE(host.sink.Await(1));
  EXPECT_TRUE(WaitUntil(Unloads));
  EXPECT_TRUE(StalledUploadsEnd(1));
  EXPECT_EQ(host.sink.ended, std::vector<LONG>{2});
}

// CoUninitialize frees a DLL without asking it.
TEST_F(UploadLifetime, TheHostMayEndItsApartmentRightAfterItsLastEvent) {
  // The temporary jthread joins at the end of this statement, so the test waits for the whole
  // apartment.
  std::jthread{[&] {
    ASSERT_HRESULT_SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    {
      test::UploadHost host;
      EXPECT_EQ(host.NewItem().Start(prompt.WideAddress(), small), S_OK);
      // Stops at the event itself and leaves any later message undispatched when the host goes.
      for (MSG message; host.sink.ended.empty() && GetMessageW(&message, nullptr, 0, 0);) DispatchMessageW(&message);
    }
    CoUninitialize();
  }};
}

TEST_F(UploadLifetime, ManyRoundsLeaveNoMemoryAndNoHandles) {
  const auto round = [&](int number) {
    test::UploadHost host;
    // Odd rounds let go inside the handler, even ones after it has returned.
    if (number % 2) host.sink.onEnd = [&](LONG) { host.manager = nullptr; };
    ASSERT_EQ(host.NewItem().Start(prompt.WideAddress(), small), S_OK);
    ASSERT_TRUE(host.sink.Await(1));
    host.manager = nullptr;
    // The server counts across all rounds, so its total equals the number of the current one.
    ASSERT_TRUE(WaitUntil([&] { return Unloads() && prompt.Finished() == number; }));
  };
  constexpr int kWarmUp = 4, kRounds = 40;
  // Kept loaded: it brings in Wine's print spooler library, which itself leaks a handle at every load.
  const win::Library commonDialogs{LoadLibraryW(L"comdlg32.dll")};
  // What is allocated once and kept should show up here, before the baselines are taken.
  for (int number = 1; number <= kWarmUp; ++number) ASSERT_NO_FATAL_FAILURE(round(number));
  const size_t heap = test::HeapBytesInUse();
  const int handles = test::CountHandles();
  for (int number = kWarmUp + 1; number <= kWarmUp + kRounds; ++number) ASSERT_NO_FATAL_FAILURE(round(number));
  // Over 40 rounds this allows less than 640 bytes and, below, fewer than 10 handles, so one
  // handle lost per round would fail.
  EXPECT_LT(test::HeapBytesInUse(), heap + kRounds * 16);
  EXPECT_LT(test::CountHandles(), handles + kRounds / 4);
}

}  // namespace
