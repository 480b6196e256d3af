#pragma once

#include <objbase.h>

#include <list>

#include "framework/reactor/base_thread.h"
#include "framework/reactor/task.h"
#include "platform/com/guard.h"

// A tracker together with the threads that serve it. Start and Stop are for one thread at a time, and never for a
// worker, which would wait for itself.
template <class Tracker>
class CReactor_T : public Tracker {
 public:
  ~CReactor_T() override { CReactor_T::Stop(); }

  // False if there is no worker.
  bool Start(unsigned workers) override {
    if (started_) return true;
    stop_ = false;
    workerCount_ = workers;
    Tracker::Start(workers);
    for (unsigned i = 0; i < workerCount_; ++i) {
      if (FAILED(com::Guard([&] { workers_.emplace_back(*this); }))) continue;
      if (!workers_.back().Start()) break;
    }
    return started_ = !workers_.empty();
  }

  bool Stop() override {
    if (!started_) return true;
    stop_ = true;
    Tracker::Stop();
    bool joined = true;
    for (; !workers_.empty(); workers_.pop_front()) joined &= workers_.front().Stop();
    started_ = false;
    return joined;
  }

 private:
  // A member of the multithreaded apartment, because handlers call COM objects through proxies.
  class CWorkThread final : public CBaseThread {
   public:
    explicit CWorkThread(CReactor_T& reactor) : reactor_{reactor} {}
    ~CWorkThread() override { CBaseThread::Stop(); }

    bool Run() override { return reactor_.RunTasks(); }
    void OnEnd() override {
      if (inApartment_) CoUninitialize();
    }
    void OnStart() override { inApartment_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)); }

   private:
    CReactor_T& reactor_;
    bool inApartment_ = false;
  };

  // The whole life of a worker, so there is never a reason to call it again.
  bool RunTasks() {
    if (stop_) return false;
    for (Ref<ITask> task; this->GetTask(task); task = nullptr) Tracker::RunTask(*task);
    return false;
  }

  unsigned workerCount_ = 0;
  std::list<CWorkThread> workers_;
  std::atomic<bool> stop_ = false;
  bool started_ = false;
};
