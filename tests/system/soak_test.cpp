// What a host does in months, in a few minutes. Too long for every commit, so `./dev soak` runs it.
#include <windows.h>

#include <psapi.h>

#include <random>
#include <set>

#include "tests/support/loopback.h"
#include "tests/support/process.h"
#include "tests/support/upload_host.h"
#include "tests/support/wait.h"
#include "tests/system/capture_fixture.h"

namespace {

using test::CaptureUser;
using test::Connection;

// Stage one gives the baseline, so nine more stages have to stay level with it.
constexpr int kStages = 10;

// A snapshot of the resources this process holds, taken between stages when the server should be
// at rest.
struct Levels {
  static Levels Measure(int done) {
    // Work still winding down would count as a leak, so the server has to become idle first.
    EXPECT_TRUE(test::WaitUntil(test::ServerIsIdle));
    PROCESS_MEMORY_COUNTERS memory{};
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    const Levels now{test::CountThreads(), test::CountHandles(), test::CountGdiObjects(),
                     test::HeapBytesInUse() / 1024};
    // The working set is printed for the reader but not kept, since the system decides its size.
    printf("after %5d: %d threads, %d handles, %d GDI objects, heap %zu KiB, working set %zu KiB\n", done, now.threads,
           now.handles, now.gdiObjects, now.heapKiB, static_cast<size_t>(memory.WorkingSetSize / 1024));
    return now;
  }

  int threads;
  int handles;
  int gdiObjects;
  size_t heapKiB;
};

// The first stage fills the system's caches; the others must add nothing.
void ExpectLevelOverStages(int perStage, const std::function<void()>& stage) {
  std::vector<Levels> levels;
  while (levels.size() < kStages) {
    ASSERT_NO_FATAL_FAILURE(stage());
    // The new entry is not in the list yet, hence the + 1: with 1000 per stage the lines run from
    // 1000 to 10000.
    levels.push_back(Levels::Measure(perStage * static_cast<int>(levels.size() + 1)));
  }
  EXPECT_LE(levels.back().threads, levels.front().threads);
  EXPECT_LE(levels.back().handles, levels.front().handles);
  EXPECT_LE(levels.back().gdiObjects, levels.front().gdiObjects);
  // The 16 KiB allow for noise in the heap. Even so, two bytes lost per upload would show: 9000
  // uploads after the baseline make about 17.6 KiB.
  EXPECT_LE(levels.back().heapKiB, levels.front().heapKiB + 16);
}

// The far ends an upload may meet: one that answers, one that reads without replying, one without
// a script, one that resets after the request's head, and one that sends random bytes without
// reading first.
struct Servers {
  test::ScriptedServer answering{[](Connection& client) {
    client.ReceiveRequest();
    client.Send(test::HttpResponse("stored"));
  }};
  test::ScriptedServer silent{[](Connection& client) { client.ReceiveToEnd(); }};
  test::Listener deaf;
  test::ScriptedServer resetting{[](Connection& client) {
    client.ReceiveHead();
    client.Reset();
  }};
  test::ScriptedServer babbling{[](Connection& client) { client.Send(test::RandomBytes(3000, GetTickCount())); }};
};

// Starts 25 uploads on each of 40 managers per stage, 1000 in all, and lets go of every manager at
// a randomly drawn moment.
class UploadSoak : public test::RegisteredServer {
 protected:
  static constexpr int kUploadsPerManager = 25;
  static constexpr int kManagersPerStage = 40;

  // When the host drops its manager and items. Count is no such moment but the number of them, for
  // the draw.
  enum class Release { AtOnce, Midway, InsideTheHandler, AfterAllAnswers, Count };

  UploadSoak() {
    for (const size_t size : {0, 4096, 10'000, 100'000}) {
      files_.push_back(folder_ / std::to_wstring(size));
      test::WriteBytes(files_.back(), test::RandomBytes(size));
    }
  }

  // Yields 0 to count - 1; count must not be zero, as it is the divisor.
  size_t Draw(size_t count) { return random_() % count; }

  void RunOneManager() {
    // Declared before the host, so the servers are destroyed after it.
    const Servers servers;
    // The answering server stands twice in the list and so gets a third of the draws.
    const test::Listener* const targets[] = {&servers.answering, &servers.answering, &servers.silent,
                                             &servers.deaf,      &servers.resetting, &servers.babbling};
    test::UploadHost host;
    std::vector<test::Item> held;
    std::set<LONG> answerable;
    for (int upload = 0; upload < kUploadsPerManager; ++upload) {
      // The first upload always goes to the answering server. That keeps answerable from being
      // empty, which the draw for awaited relies on.
      const test::Listener* const target = targets[upload == 0 ? 0 : Draw(std::size(targets))];
      const test::Item item = host.NewItem();
      ASSERT_EQ(item.Start(target->WideAddress(), files_[Draw(files_.size())]), S_OK);
      if (target == &servers.answering) answerable.insert(item.Id());
      // About half the items stay referenced by the test; the others lose its reference when this
      // round ends.
      if (Draw(2)) held.push_back(item);
    }

    // May run twice, in the handler and again at the end, where it finds nothing left to release.
    const auto releaseAll = [&] {
      held.clear();
      host.manager.Reset();
    };
    const auto release = static_cast<Release>(Draw(static_cast<size_t>(Release::Count)));
    // With 8 answerable uploads, Midway and InsideTheHandler wait for 1 to 8 ends, AfterAllAnswers
    // for 8 and AtOnce for none.
    const size_t awaited = release == Release::AtOnce            ? 0
                           : release == Release::AfterAllAnswers ? answerable.size()
                                                                 : 1 + Draw(answerable.size());
    // Erasing the id catches a second end for the same item as well as an end for one whose server
    // never answered.
    host.sink.onEnd = [&](LONG id) {
      EXPECT_TRUE(host.manager) << "An event came after the last release.";
      EXPECT_EQ(answerable.erase(id), 1u) << "Item " << id << " had no answer, or has ended before.";
      // Here the last references may go while the server is still inside its own event call, which
      // it has to survive.
      if (release == Release::InsideTheHandler && host.sink.ended.size() == awaited) releaseAll();
    };
    if (awaited > 0) {
      ASSERT_TRUE(host.sink.Await(awaited));
    }
    releaseAll();
  }

 private:
  // Seeded from the test library's seed, which the test prints, so that a failing sequence of
  // draws can be repeated.
  std::mt19937 random_{static_cast<unsigned>(testing::UnitTest::GetInstance()->random_seed())};
  test::TempFolder folder_;
  std::vector<std::filesystem::path> files_;
};

TEST_F(UploadSoak, TenThousandUploadsWithReleasesAtRandomLeaveNothing) {
  printf("seed %d\n", testing::UnitTest::GetInstance()->random_seed());
  ExpectLevelOverStages(kUploadsPerManager * kManagersPerStage, [&] {
    for (int manager = 0; manager < kManagersPerStage; ++manager) ASSERT_NO_FATAL_FAILURE(RunOneManager());
  });
}

using CaptureSoak = test::CaptureFixture;

TEST_F(CaptureSoak, AHundredCapturesLeaveNothing) {
  constexpr std::pair<CaptureUser::Tool, LONG> kEndings[] = {{CaptureUser::Tool::Finish, test::kFinished},
                                                             {CaptureUser::Tool::Clipboard, test::kCopied},
                                                             {CaptureUser::Tool::Exit, test::kExited}};
  constexpr int kCapturesPerStage = 10;
  ExpectLevelOverStages(kCapturesPerStage, [&] {
    control_ = test::CreateControl<IScreenCapture>(CLSID_ScreenCapture);
    for (int capture = 0; capture < kCapturesPerStage; ++capture) {
      // Cycles through the three endings: captures 0, 3, 6 and 9 finish, 1, 4 and 7 copy, and 2, 5
      // and 8 exit.
      const auto [ending, result] = kEndings[capture % std::size(kEndings)];
      const auto paintAndEnd = [&](CaptureUser& user) {
        // The selection changes with each capture, its third number going from 600 to 690.
        user.Select({300, 200, 600 + 10 * capture, 400});
        user.Click(CaptureUser::Tool::Brush);
        user.Drag({{350, 250}, {450, 350}, {550, 250}});
        user.Click(ending);
      };
      ASSERT_EQ(Capture(paintAndEnd), result);
    }
    // Both steps come before the measurement: the clipboard may still hold a copied picture, and a
    // live control would keep the server from becoming idle.
    ClearClipboard();
    control_.Reset();
  });
}

}  // namespace
