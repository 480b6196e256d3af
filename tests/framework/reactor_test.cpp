#include "framework/reactor/reactor.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>

#include "framework/reactor/iocp_task_tracker.h"
#include "tests/framework/threads.h"
#include "tests/support/process.h"
#include "tests/support/wait.h"

namespace {

using Command = CLFTracker::Command;
using Reactor = CReactor_T<CIOCPTaskTracker>;

struct Job : ITask {
  void Cancel() override { cancelled = true; }
  void Run() override {
    thread = GetCurrentThreadId();
    ++runs;
    if (body) body();
  }
  IThreadSafty* GetThreadSafty() override { return lock; }

  IThreadSaftyImpl ownLock;
  IThreadSafty* lock = &ownLock;
  std::function<void()> body;
  std::atomic<int> runs = 0;
  std::atomic<DWORD> thread = 0;
  std::atomic<bool> cancelled = false;
};

Ref<CReference_T<Job>> NewJob(std::function<void()> body = {}, IThreadSafty* sharedLock = nullptr) {
  auto job = MakeRef<CReference_T<Job>>();
  job->body = std::move(body);
  if (sharedLock) job->lock = sharedLock;
  return job;
}

// Returns when a lone worker has run all that was posted before.
void Settle(Reactor& reactor) {
  const auto last = NewJob();
  reactor.ExecuteTask(last);
  EXPECT_TRUE(test::WaitUntil([&] { return last->runs == 1; }));
}

TEST(SyncQueue, BlocksAtBothEndsUntilThereIsRoomAnElementOrAClose) {
  CSyncQueue<int> queue;
  int element = 0;
  EXPECT_FALSE(queue.Push(1));
  ASSERT_TRUE(queue.Open(2));
  EXPECT_FALSE(queue.Open(2));
  EXPECT_FALSE(queue.TryPop(element));

  const std::jthread producer{[&] {
    for (int i = 0; i < 200; ++i) queue.Push(i);
  }};
  for (int i = 0; i < 200; ++i) {
    EXPECT_LE(queue.GetCount(), 2u);
    EXPECT_TRUE(queue.Pop(element) && element == i);
  }

  auto blocked = std::async(std::launch::async, [&] { return queue.Pop(element); });
  EXPECT_EQ(blocked.wait_for(std::chrono::milliseconds{50}), std::future_status::timeout);
  queue.Close();
  EXPECT_FALSE(blocked.get());
  EXPECT_TRUE(queue.Open(queue.kUnlimited) && queue.Push(7) && queue.TryPop(element) && element == 7);
}

TEST(BaseThread, RunsUntilItsStepFailsOrItIsStopped) {
  struct : CBaseThread {
    void OnStart() override { log += '<'; }
    bool Run() override { return ++steps != lastStep; }
    void OnEnd() override { log += '>'; }
    std::string log;
    std::atomic<int64_t> steps = 0;
    int64_t lastStep = 3;
  } thread;
  EXPECT_TRUE(thread.Stop());
  EXPECT_TRUE(thread.Start() && thread.Start());
  EXPECT_TRUE(test::WaitUntil([&] { return thread.steps >= 3; }));
  thread.Stop();
  EXPECT_EQ(thread.steps, 3);

  thread.Start();
  EXPECT_TRUE(test::WaitUntil([&] { return thread.steps > 3; }));
  EXPECT_TRUE(thread.Wait(INFINITE));
  EXPECT_EQ(thread.log, "<><>");
}

TEST(IocpTask, IsClaimedOnceAndNeverAfterACancel) {
  struct Transfer : CIOCPTask {
    void OnComplete(Result result) override { log += std::to_string(result.transferred); }
    void OnError() override { log += 'E'; }
    IThreadSafty* GetThreadSafty() override { return nullptr; }
    std::string log;
  };
  const auto task = MakeRef<CReference_T<Transfer>>();
  EXPECT_TRUE(task->Init(1));
  EXPECT_FALSE(task->Init(1));
  CIOCPTask::FromOverlapped(task->GetOverlapped()).SetResult({7, true});
  task->Run();
  EXPECT_TRUE(task->Init(1));
  task->Cancel();
  task->Run();
  EXPECT_FALSE(task->Init(1));
  EXPECT_EQ(task->log, "7E");
}

TEST(Tracker, CarriesCommandsThroughItsPortWhileItRuns) {
  CIOCPTaskTracker tracker;
  ASSERT_TRUE(tracker.Start(0));
  EXPECT_FALSE(tracker.Start(1));
  Command command;
  Ref<ITask> task;
  CLFTracker::Key value;
  EXPECT_TRUE(tracker.Post(Command::RunDeferred, 42));
  EXPECT_TRUE(tracker.Wait(command, task, value, INFINITE) && command == Command::RunDeferred && value == 42 && !task);
  EXPECT_TRUE(tracker.Wait(command, task, value, 10) && command == Command::TimedOut);

  const auto job = NewJob();
  EXPECT_EQ(tracker.AddObject(job), 1u);
  EXPECT_TRUE(tracker.ExecuteTask(job));
  EXPECT_EQ(tracker.AddObject(job), 3u);
  EXPECT_EQ(tracker.RegisterHandle(reinterpret_cast<HANDLE>(0x7FF0), job), 0u);

  EXPECT_TRUE(tracker.Stop());
  EXPECT_EQ(job->runs, 4) << "Although no worker ever came.";
  EXPECT_FALSE(tracker.Post(Command::TimersChanged, 0) || tracker.ExecuteTask(job));
}

TEST(Tracker, KeepsOneTimerForEachTask) {
  Reactor reactor;
  ASSERT_TRUE(reactor.Start(1));
  const auto once = NewJob(), periodic = NewJob(), replaced = NewJob();
  reactor.SetTimer(replaced, 600'000, true);
  reactor.SetTimer(once, 600'000, false);
  const uint64_t start = GetUtcMilliseconds();
  reactor.SetTimer(once, 50, true);
  reactor.SetTimer(periodic, 20, false);
  ASSERT_TRUE(test::WaitUntil([&] { return periodic->runs >= 10; }));
  EXPECT_GE(GetUtcMilliseconds() - start, 200u);

  EXPECT_TRUE(reactor.KillTimer(periodic));
  EXPECT_FALSE(reactor.KillTimer(periodic) || reactor.KillTimer(once));
  EXPECT_EQ(once->runs, 1);
  reactor.Stop();
  EXPECT_EQ(replaced->runs, 0);
  EXPECT_FALSE(reactor.KillTimer(replaced)) << "A stop releases the timers.";
}

TEST(Tracker, CancelsAndRunsEachObjectOnceWhenItIsUnregisteredOrStopped) {
  Reactor reactor;
  ASSERT_TRUE(reactor.Start(2));
  const auto first = NewJob(), second = NewJob(), third = NewJob();
  const CLFTracker::Key key = reactor.AddObject(first);
  reactor.AddObject(second);
  reactor.AddObject(third);
  reactor.Unregister(key);
  reactor.Unregister(key);
  ASSERT_TRUE(test::WaitUntil([&] { return first->runs == 1; }));
  EXPECT_FALSE(reactor.FindObject(key) || second->cancelled);
  EXPECT_TRUE(reactor.Stop());
  for (const auto& job : {first, second, third}) EXPECT_TRUE(job->cancelled && job->runs == 1);
}

TEST(Tracker, RunsATaskAtOnceOnlyForTheWorkerThatHoldsItsLock) {
  Reactor reactor;
  ASSERT_TRUE(reactor.Start(1));
  IThreadSaftyImpl lock;
  std::promise<void> proceed;
  const auto nested = NewJob({}, &lock), fromOutside = NewJob({}, &lock);
  const auto holder = NewJob(
      [&] {
        proceed.get_future().wait();
        reactor.ExecuteTask(nested);
        EXPECT_EQ(nested->runs, 1);
        APTTYPE apartment;
        APTTYPEQUALIFIER qualifier;
        EXPECT_TRUE(CoGetApartmentType(&apartment, &qualifier) == S_OK && apartment == APTTYPE_MTA);
        throw std::bad_alloc{};  // Must cost neither the lock nor the worker.
      },
      &lock);
  reactor.ExecuteTask(holder);
  EXPECT_TRUE(test::WaitUntil([&] { return holder->runs == 1; }));
  reactor.ExecuteTask(fromOutside);
  EXPECT_EQ(fromOutside->runs, 0) << "This thread has passed for the worker of slot 0.";
  proceed.set_value();
  Settle(reactor);
  EXPECT_EQ(fromOutside->thread, holder->thread);
  EXPECT_TRUE(lock.TryLock(9));
}

TEST(Tracker, NeitherOverlapsNorLosesTasksThatShareALock) {
  constexpr int kPosters = 3, kPosts = 1000;
  struct {
    IThreadSaftyImpl lock;
    std::atomic<DWORD> inside = 0;
  } groups[2];
  std::atomic<int> runs = 0, overlaps = 0;
  const auto work = [&](int group) {
    const DWORD before = groups[group].inside.exchange(GetCurrentThreadId());
    SwitchToThread();
    overlaps += before != 0 || groups[group].inside.exchange(0) != GetCurrentThreadId();
    ++runs;
  };
  Reactor reactor;
  ASSERT_TRUE(reactor.Start(4));
  test::OnThreads(kPosters, [&](int) {
    for (int i = 0; i < kPosts; ++i) {
      const int group = i / 3 % 2, other = 1 - group;
      const auto workAndPost = [&, group, other] {
        work(group);
        reactor.ExecuteTask(NewJob([&, other] { work(other); }, &groups[other].lock));
      };
      reactor.ExecuteTask(NewJob(workAndPost, &groups[group].lock));
    }
  });
  EXPECT_TRUE(test::WaitUntil([&] { return runs == 2 * kPosters * kPosts; })) << runs;
  EXPECT_EQ(overlaps, 0);
}

TEST(Reactor, StartsAndStopsAThousandTimesAndLeavesNothingBehind) {
  Reactor reactor;
  EXPECT_TRUE(reactor.Stop());
  const auto job = NewJob();
  const int threads = test::CountThreads();
  for (int round = 0; round < 1000; ++round) {
    const unsigned workers = 1 + round % 4;
    ASSERT_TRUE(reactor.Start(workers) && reactor.Start(workers));
    if (round % 101 == 0) {
      ASSERT_TRUE(test::WaitUntil([&] { return test::CountThreads() == threads + static_cast<int>(workers); }));
    }
    if (round % 3 == 0) SwitchToThread();
    reactor.AddObject(job);
    ASSERT_TRUE(reactor.Stop());
    ASSERT_EQ(job->runs, round + 1);
  }
  EXPECT_TRUE(test::WaitUntil([&] { return test::CountThreads() == threads; }));
  EXPECT_EQ(job->AddRef(), 2);
  job->Release();
}

}  // namespace
