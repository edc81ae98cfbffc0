#include "platform/core/TaskScheduler.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

namespace {
// The schedulers alive, in the order they were made: they may go in any order.
std::vector<TaskScheduler*>& LiveSchedulers() {
  static std::vector<TaskScheduler*> live;
  return live;
}
// The scheduler of the engine running code now, if any.
TaskScheduler*& ScopedScheduler() {
  static TaskScheduler* scoped = nullptr;
  return scoped;
}
}  // namespace

TaskScheduler::TaskScheduler() : self_(this, [](TaskScheduler*) {}) { LiveSchedulers().push_back(this); }

TaskScheduler::~TaskScheduler() {
  DropAll();
  self_.reset();
  std::erase(LiveSchedulers(), this);
  if (ScopedScheduler() == this) ScopedScheduler() = nullptr;
}

TaskScheduler* TaskScheduler::Current() {
  if (ScopedScheduler() != nullptr) return ScopedScheduler();
  return LiveSchedulers().empty() ? nullptr : LiveSchedulers().back();
}

TaskScheduler::Scope::Scope(TaskScheduler& scheduler) : previous_(ScopedScheduler()) { ScopedScheduler() = &scheduler; }

TaskScheduler::Scope::~Scope() { ScopedScheduler() = previous_; }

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
  // Tasks the continuations start belong here too.
  const Scope scope(*this);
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

void TaskScheduler::Report(const std::exception_ptr& error) const {
  if (errorReport_) {
    errorReport_(error);
  } else {
    Log::Exception(error);
  }
}

// ---- where a task belongs ----

namespace detail {

SchedulerHome::SchedulerHome() {
  if (TaskScheduler* current = TaskScheduler::Current()) MoveTo(*current);
}

void SchedulerHome::MoveTo(TaskScheduler& scheduler) {
  scheduler_ = scheduler.Handle();
  taken_ = true;
}

TaskScheduler* SchedulerHome::Find() const {
  if (!taken_) return TaskScheduler::Current();
  return scheduler_.lock().get();
}

void SchedulerHome::Post(std::coroutine_handle<> handle, PromiseBase* promise) const {
  if (TaskScheduler* scheduler = Find()) {
    scheduler->Post(handle, promise);
  } else {
    handle.destroy();
  }
}

void SchedulerHome::PostDelayed(double seconds, std::coroutine_handle<> handle, PromiseBase* promise) const {
  if (TaskScheduler* scheduler = Find()) {
    scheduler->PostDelayed(seconds, handle, promise);
  } else {
    handle.destroy();
  }
}

void SchedulerHome::Report(const std::exception_ptr& error) const {
  if (const TaskScheduler* scheduler = Find()) {
    scheduler->Report(error);
  } else {
    Log::Exception(error);
  }
}

}  // namespace detail

}  // namespace platform
