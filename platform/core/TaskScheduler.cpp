#include "platform/core/TaskScheduler.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

namespace {
TaskScheduler*& CurrentScheduler() {
  static TaskScheduler* current = nullptr;
  return current;
}
}  // namespace

TaskScheduler::TaskScheduler() : previous_(CurrentScheduler()) { CurrentScheduler() = this; }

TaskScheduler::~TaskScheduler() {
  DropAll();
  if (CurrentScheduler() == this) CurrentScheduler() = previous_;
}

void TaskScheduler::DropAll() {
  // Frames still waiting are dropped; their tasks read as canceled. Dropping
  // one can queue another (its awaiter), so drain until nothing is left.
  while (!ready_.empty() || !delayed_.empty()) {
    auto entries = std::move(ready_);
    ready_.clear();
    entries.insert(entries.end(), delayed_.begin(), delayed_.end());
    delayed_.clear();
    for (const Entry& entry : entries) entry.handle.destroy();
  }
}

TaskScheduler* TaskScheduler::Current() { return CurrentScheduler(); }

void TaskScheduler::Post(std::coroutine_handle<> handle, detail::PromiseBase* promise) {
  ready_.push_back({handle, promise, 0.0});
}

void TaskScheduler::PostDelayed(double seconds, std::coroutine_handle<> handle, detail::PromiseBase* promise) {
  delayed_.push_back({handle, promise, now_ + seconds});
}

void TaskScheduler::Resume(const Entry& entry) {
  if (entry.promise != nullptr && !entry.promise->OwnerAlive()) {
    entry.handle.destroy();
    return;
  }
  entry.handle.resume();
}

void TaskScheduler::RunContinuations(double now) {
  now_ = now;
  running_.swap(ready_);
  // Delayed entries that are due join this turn, in the order they were posted.
  for (auto it = delayed_.begin(); it != delayed_.end();) {
    if (it->wakeTime <= now + 1e-9) {
      running_.push_back(*it);
      it = delayed_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Entry& entry : running_) Resume(entry);
  running_.clear();
}

void TaskScheduler::PostToCurrent(std::coroutine_handle<> handle, detail::PromiseBase* promise) {
  if (TaskScheduler* current = Current()) {
    current->Post(handle, promise);
  } else {
    handle.destroy();
  }
}

void TaskScheduler::PostDelayedToCurrent(double seconds, std::coroutine_handle<> handle, detail::PromiseBase* promise) {
  if (TaskScheduler* current = Current()) {
    current->PostDelayed(seconds, handle, promise);
  } else {
    handle.destroy();
  }
}

void TaskScheduler::ReportError(const std::exception_ptr& error) {
  TaskScheduler* current = Current();
  if (current != nullptr && current->errorReport_) {
    current->errorReport_(error);
  } else {
    Log::Exception(error);
  }
}

}  // namespace platform
