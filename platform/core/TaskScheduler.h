#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

namespace detail {
// Common part of every task promise: the optional owner whose death stops the task.
struct PromiseBase {
  std::shared_ptr<ObjectLife> owner;
  [[nodiscard]] bool OwnerAlive() const { return owner == nullptr || owner->alive; }
};
}  // namespace detail

// Queue of suspended tasks resumed by the main loop. One per engine; the
// engine makes it current while it lives.
class TaskScheduler {
 public:
  using ErrorReport = std::function<void(std::exception_ptr)>;

  TaskScheduler();
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  static TaskScheduler* Current();

  void Post(std::coroutine_handle<> handle, detail::PromiseBase* promise);
  void PostDelayed(double seconds, std::coroutine_handle<> handle, detail::PromiseBase* promise);
  // Resumes what was queued before this call (and what is due by `now`);
  // what those resumptions queue waits for the next call.
  void RunContinuations(double now);
  [[nodiscard]] std::size_t PendingCount() const { return ready_.size() + delayed_.size(); }

  void SetErrorReport(ErrorReport report) { errorReport_ = std::move(report); }
  // Drops every waiting task (their tasks read as canceled), including what
  // dropping them queues. The owner calls it while what those tasks use still exists.
  void DropAll();

  static void PostToCurrent(std::coroutine_handle<> handle, detail::PromiseBase* promise);
  static void PostDelayedToCurrent(double seconds, std::coroutine_handle<> handle, detail::PromiseBase* promise);
  // Errors of tasks nobody awaits: the current scheduler's report, else the log.
  static void ReportError(const std::exception_ptr& error);

 private:
  struct Entry {
    std::coroutine_handle<> handle;
    detail::PromiseBase* promise;
    double wakeTime;
  };
  static void Resume(const Entry& entry);

  std::vector<Entry> ready_;
  std::vector<Entry> running_;
  std::vector<Entry> delayed_;
  double now_ = 0.0;
  ErrorReport errorReport_;
  TaskScheduler* previous_ = nullptr;
};

}  // namespace platform
