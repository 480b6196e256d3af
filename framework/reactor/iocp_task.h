#pragma once

#include <winsock2.h>

#include <memory>

#include "framework/reactor/task.h"

// The task behind one overlapped operation at a time: its OVERLAPPED, its buffer and its result.
class CIOCPTask : public ITask {
 public:
  static constexpr DWORD kMaxTransfer = 4096;

  struct Result {
    DWORD transferred;
    bool ok;
    // The operation completed as its call was made, not later. So counts one whose completion was taken before its
    // call had been recorded as deferred.
    bool atOnce = true;
  };

  explicit CIOCPTask(DWORD bufferSize = 0);

  // For good: Init fails from now on, and every run is an OnError.
  void Cancel() override;
  void Run() override;
  virtual void OnComplete(Result result) = 0;
  virtual void OnError() = 0;

  // Claims the task for a transfer of `length` bytes of its buffer. False if it is pending or cancelled.
  bool Init(DWORD length);
  // The call that began the operation has returned that it will complete later. Under the same lock as Init, so that
  // a record that comes after the completion cannot fall on the next operation.
  void RecordDeferred() noexcept { deferred_ = true; }
  bool IsPending() const noexcept { return state_ == State::Pending; }
  OVERLAPPED* GetOverlapped() noexcept { return &overlapped_; }
  WSABUF* GetTransferBuffer() noexcept { return &transfer_; }

  // What the last transfer has moved and the stream has not yet been told of. Under the stream's lock.
  DWORD GetUnconsumedLength() const noexcept { return transferred_ - consumed_; }
  const char* GetUnconsumedData() const noexcept { return buffer_.get() + consumed_; }
  void Consume(DWORD length) noexcept { consumed_ += length; }

  // For the tracker, which has dequeued the operation's completion.
  static CIOCPTask& FromOverlapped(OVERLAPPED* overlapped) noexcept;
  void SetResult(Result result) noexcept;

 private:
  enum class State { Idle, Pending, Cancelled };

  struct Overlapped : OVERLAPPED {
    CIOCPTask* self;
  };

  bool ChangeState(State from, State to) noexcept { return state_.compare_exchange_strong(from, to); }

  DWORD consumed_ = 0;
  Overlapped overlapped_{{}, this};
  std::atomic<DWORD> transferred_ = 0;
  const std::unique_ptr<char[]> buffer_;
  WSABUF transfer_{0, buffer_.get()};
  std::atomic<bool> ok_ = false;
  std::atomic<bool> deferred_ = false;
  std::atomic<bool> error_ = false;
  std::atomic<State> state_ = State::Idle;
};
