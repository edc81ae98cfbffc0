/*
 * Keeps the state of one operation and resumes its waiting tasks when it ends; the first Succeed
 * or Fail decides the outcome and later calls do nothing.
 */
#include "platform/assets/AsyncOperation.h"

#include <algorithm>

namespace platform {

Task<> AsyncOperation::Wait() { return Await(shared_from_this()); }

// Static with a shared pointer parameter, so the coroutine itself keeps the operation alive while
// it waits.
Task<> AsyncOperation::Await(std::shared_ptr<AsyncOperation> self) {
  if (!self->done_) {
    CompletionSource<> source;
    Task<> finished = source.GetTask();
    self->waiters_.push_back(std::move(source));
    co_await finished;
  }
  if (self->error_) throw *self->error_;
}

void AsyncOperation::SetProgress(float progress) {
  // The current value is the lower bound: at 0.5, a report of 0.3 stays 0.5 and 1.7 becomes 1.
  if (!done_) progress_ = std::clamp(progress, progress_, 1.0f);
}

void AsyncOperation::Succeed() {
  if (done_) return;
  progress_ = 1.0f;
  Finish();
}

void AsyncOperation::Fail(LoadError error) {
  if (done_) return;
  progress_ = 1.0f;
  error_ = std::move(error);
  Finish();
}

void AsyncOperation::Finish() {
  done_ = true;
  // A waiter resumes inline and may start or wait for other operations.
  auto waiters = std::move(waiters_);
  waiters_.clear();
  for (auto& waiter : waiters) waiter.SetResult();
}

}  // namespace platform
