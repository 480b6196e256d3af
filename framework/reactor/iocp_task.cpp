#include "framework/reactor/iocp_task.h"

CIOCPTask::CIOCPTask(DWORD bufferSize) : buffer_{bufferSize != 0 ? std::make_unique<char[]>(bufferSize) : nullptr} {}

void CIOCPTask::Cancel() {
  error_ = true;
  ChangeState(State::Idle, State::Cancelled);
}

void CIOCPTask::Run() {
  // Read first: once the task is idle, a pump on another thread may claim it for the next transfer.
  const Result result{transferred_, ok_, !deferred_};
  ChangeState(State::Pending, State::Idle);
  error_ ? OnError() : OnComplete(result);
}

bool CIOCPTask::Init(DWORD length) {
  if (!ChangeState(State::Idle, State::Pending)) return false;
  // The tracker runs a cancelled task without a completion, which leaves it idle while the kernel has its OVERLAPPED.
  if (error_) {
    state_ = State::Cancelled;
    return false;
  }
  consumed_ = 0;
  overlapped_ = {{}, this};
  transferred_ = 0;
  deferred_ = false;
  transfer_.len = length;
  return true;
}

CIOCPTask& CIOCPTask::FromOverlapped(OVERLAPPED* overlapped) noexcept {
  return *static_cast<Overlapped*>(overlapped)->self;
}

void CIOCPTask::SetResult(Result result) noexcept {
  transferred_ = result.transferred;
  ok_ = result.ok;
}
