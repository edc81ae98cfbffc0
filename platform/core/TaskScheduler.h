#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

namespace detail {
struct PromiseBase;
}  // namespace detail

// Queue of suspended tasks resumed by the main loop. One per engine.
//
// A task belongs to the scheduler that was in effect when it was made (see
// Current()) and resumes there, so two engines alive side by side each run
// their own tasks. A task whose scheduler is gone is dropped at its next wait
// and reads as canceled.
class TaskScheduler {
 public:
  using ErrorReport = std::function<void(std::exception_ptr)>;

  TaskScheduler();
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  // The scheduler new tasks belong to: the one whose engine runs code now (a
  // hook, a stage handler, a continuation; see Scope), else the one made last
  // that still lives.
  static TaskScheduler* Current();

  // While a scope lives, its scheduler is the one in effect. The engine opens
  // one around everything it calls, so a task started by a hook of one engine
  // belongs to that engine even when another one was made after it.
  class Scope {
   public:
    explicit Scope(TaskScheduler& scheduler);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    TaskScheduler* previous_;
  };

  // Reads as expired once the scheduler is gone.
  [[nodiscard]] std::weak_ptr<TaskScheduler> Handle() const { return self_; }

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

  // Errors of tasks nobody awaits: this scheduler's report, else the log.
  void Report(const std::exception_ptr& error) const;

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
  // Owns nothing: only there so that handles on this scheduler expire with it.
  std::shared_ptr<TaskScheduler> self_;
};

namespace detail {

// The scheduler a task or a completion source belongs to, taken when it is
// made. One made while no scheduler lived takes the one in effect when it is
// used; one whose scheduler is gone finds none.
class SchedulerHome {
 public:
  SchedulerHome();

  // Null once the scheduler it belongs to is gone.
  [[nodiscard]] TaskScheduler* Find() const;
  void MoveTo(TaskScheduler& scheduler);

  // Queues `handle` on the scheduler, or destroys it (its task reads as canceled) when there is none.
  void Post(std::coroutine_handle<> handle, PromiseBase* promise) const;
  void PostDelayed(double seconds, std::coroutine_handle<> handle, PromiseBase* promise) const;
  // The scheduler's error report, else the log.
  void Report(const std::exception_ptr& error) const;

 private:
  std::weak_ptr<TaskScheduler> scheduler_;
  bool taken_ = false;
};

// Common part of every task promise: the optional owner whose death stops the
// task, and where it resumes (the home kept in its task's state).
struct PromiseBase {
  std::shared_ptr<ObjectLife> owner;
  SchedulerHome* home = nullptr;
  [[nodiscard]] bool OwnerAlive() const { return owner == nullptr || owner->alive; }
};

// Queues a suspended coroutine where it resumes: a task on its own scheduler,
// anything else on the one in effect.
template <class P>
void PostHome(std::coroutine_handle<P> handle) {
  if constexpr (std::is_base_of_v<PromiseBase, P>) {
    handle.promise().home->Post(handle, &handle.promise());
  } else {
    SchedulerHome().Post(handle, nullptr);
  }
}
template <class P>
void PostHomeDelayed(double seconds, std::coroutine_handle<P> handle) {
  if constexpr (std::is_base_of_v<PromiseBase, P>) {
    handle.promise().home->PostDelayed(seconds, handle, &handle.promise());
  } else {
    SchedulerHome().PostDelayed(seconds, handle, nullptr);
  }
}

}  // namespace detail

}  // namespace platform
