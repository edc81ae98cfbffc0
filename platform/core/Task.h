#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/TaskScheduler.h"

namespace platform {

class Behaviour;
class GameObject;

// Raised into whoever awaits a task that was stopped before it finished
// (its owner died, or the engine shut down).
class TaskCanceled : public std::runtime_error {
 public:
  TaskCanceled() : std::runtime_error("The task was canceled") {}
};

namespace detail {

struct TaskStateBase {
  // Where the task resumes and reports an error nobody awaits.
  SchedulerHome home;
  bool done = false;
  bool canceled = false;
  bool detached = false;
  bool observed = false;
  std::exception_ptr error;
  std::coroutine_handle<> continuation;
  PromiseBase* continuationPromise = nullptr;

  // Marks the task finished and hands control to whoever awaits it.
  std::coroutine_handle<> Finish() {
    done = true;
    if (error && detached && !canceled) ReportUnobserved();
    if (!continuation) return std::noop_coroutine();
    // Someone awaits the result: the error goes to them (or dies with them), it is not reported.
    observed = true;
    auto next = std::exchange(continuation, nullptr);
    PromiseBase* promise = std::exchange(continuationPromise, nullptr);
    if (promise != nullptr && !promise->OwnerAlive()) {
      next.destroy();
      return std::noop_coroutine();
    }
    return next;
  }

  void ReportUnobserved() const { home.Report(error); }
};

template <class T>
struct TaskState : TaskStateBase {
  std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

// co_return with a value for Task<T>, without one for Task<void>.
template <class T, class Promise>
struct PromiseReturn {
  template <class U>
  void return_value(U&& value) {
    static_cast<Promise*>(this)->state->value.emplace(std::forward<U>(value));
  }
};
template <class Promise>
struct PromiseReturn<void, Promise> {
  void return_void() noexcept {}
};

}  // namespace detail

template <class T>
class CompletionSource;

// An eager awaitable task on C++20 coroutines: the body runs at once, up to its
// first wait; waits resume on the main loop. Awaiting a task yields its result
// or rethrows its error. A task dropped unawaited reports later errors to the
// main loop; Forget() does the same and rethrows an error that already happened.
template <class T = void>
class [[nodiscard]] Task {
 public:
  using State = detail::TaskState<T>;

  struct promise_type : detail::PromiseBase, detail::PromiseReturn<T, promise_type> {
    std::shared_ptr<State> state = std::make_shared<State>();

    promise_type() { home = &state->home; }

    Task get_return_object() { return Task(state); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> handle) noexcept {
          std::shared_ptr<State> keep = handle.promise().state;
          keep->done = true;  // so the promise's destructor does not read this as a cancel
          handle.destroy();
          return keep->Finish();
        }
        void await_resume() noexcept {}
      };
      return FinalAwaiter{};
    }
    void unhandled_exception() {
      state->error = std::current_exception();
      // A task that ends because something it awaited was canceled is canceled too, not failed.
      try {
        throw;
      } catch (const TaskCanceled&) {
        state->canceled = true;
      } catch (...) {
      }
    }
    ~promise_type() {
      if (!state->done) {
        // Destroyed while suspended: the owner died or the engine shut down.
        state->canceled = true;
        state->error = std::make_exception_ptr(TaskCanceled());
        if (state->continuation) {
          // The awaiter learns of the cancel on its own scheduler.
          PromiseBase* awaiter = std::exchange(state->continuationPromise, nullptr);
          const detail::SchedulerHome& awaiterHome = awaiter != nullptr ? *awaiter->home : state->home;
          awaiterHome.Post(std::exchange(state->continuation, nullptr), awaiter);
        }
        state->done = true;
      }
    }
  };

  Task() = default;
  explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}
  Task(Task&&) noexcept = default;
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Release();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Release(); }

  [[nodiscard]] bool IsValid() const { return state_ != nullptr; }
  [[nodiscard]] bool IsDone() const { return state_ && state_->done; }
  [[nodiscard]] bool IsFaulted() const { return state_ && state_->done && state_->error; }
  [[nodiscard]] bool IsCanceled() const { return state_ && state_->canceled; }

  // Rethrows an error that already happened; later errors go to the main loop's report.
  void Forget() {
    if (!state_) return;
    auto state = std::move(state_);
    state->observed = true;
    if (state->done) {
      if (state->error && !state->canceled) std::rethrow_exception(state->error);
      return;
    }
    state->detached = true;
  }

  // The result of a finished task (rethrows its error).
  decltype(auto) Result() const {
    if (!IsDone()) throw std::logic_error("The task has not finished");
    state_->observed = true;
    if (state_->error) std::rethrow_exception(state_->error);
    if constexpr (!std::is_void_v<T>) return *state_->value;
  }

  auto operator co_await() && { return Awaiter{state_}; }
  auto operator co_await() & { return Awaiter{state_}; }

 private:
  template <class U>
  friend class CompletionSource;

  struct Awaiter {
    std::shared_ptr<State> state;
    bool await_ready() const noexcept { return !state || state->done; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) noexcept {
      state->continuation = handle;
      if constexpr (std::is_base_of_v<detail::PromiseBase, P>) state->continuationPromise = &handle.promise();
    }
    T await_resume() {
      if (!state) throw std::logic_error("Awaited an empty task");
      state->observed = true;
      if (state->error) std::rethrow_exception(state->error);
      if constexpr (!std::is_void_v<T>) return std::move(*state->value);
    }
  };

  void Release() {
    if (!state_) return;
    if (!state_->observed) {
      if (state_->done) {
        if (state_->error && !state_->canceled) state_->ReportUnobserved();
      } else if (!state_->continuation) {
        state_->detached = true;
      }
    }
    state_.reset();
  }

  std::shared_ptr<State> state_;
};

// A task finished from outside: SetResult / SetException resume its awaiter at once.
template <class T = void>
class CompletionSource {
 public:
  CompletionSource() : state_(std::make_shared<typename Task<T>::State>()) {}
  CompletionSource(CompletionSource&&) noexcept = default;
  CompletionSource& operator=(CompletionSource&&) noexcept = default;
  CompletionSource(const CompletionSource&) = delete;
  CompletionSource& operator=(const CompletionSource&) = delete;
  // A source dropped before it finished cancels its task, so no awaiter is left hanging.
  ~CompletionSource() {
    if (state_ && !state_->done) SetCanceled();
  }

  [[nodiscard]] Task<T> GetTask() const { return Task<T>(state_); }
  [[nodiscard]] bool IsDone() const { return state_->done; }

  template <class... U>
  bool SetResult(U&&... value) {
    if (state_->done) return false;
    if constexpr (!std::is_void_v<T>) state_->value.emplace(std::forward<U>(value)...);
    state_->Finish().resume();
    return true;
  }
  bool SetException(std::exception_ptr error) {
    if (state_->done) return false;
    state_->error = std::move(error);
    state_->Finish().resume();
    return true;
  }
  bool SetCanceled() {
    if (state_->done) return false;
    state_->canceled = true;
    state_->error = std::make_exception_ptr(TaskCanceled());
    state_->Finish().resume();
    return true;
  }

 private:
  std::shared_ptr<typename Task<T>::State> state_;
};

// Resumes in the next main-loop turn (the continuation stage of the frame).
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> handle) const {
    detail::PostHome(handle);
  }
  void await_resume() const noexcept {}
};

// Resumes at the first continuation stage at least `seconds` of game time later.
struct WaitSeconds {
  double seconds = 0.0;
  explicit WaitSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> handle) const {
    detail::PostHomeDelayed(seconds, handle);
  }
  void await_resume() const noexcept {}
};

// Ties the running task to `owner`: once the owner is destroyed the task is
// never resumed again; it is dropped at its next wait and reads as canceled.
// Bound to a scene object or a behaviour on one, the task resumes on that
// object's engine from here on.
struct BindOwner {
  std::shared_ptr<ObjectLife> life;
  TaskScheduler* scheduler = nullptr;
  explicit BindOwner(const Object& owner) : life(owner.Life()) {}
  explicit BindOwner(const GameObject& owner);
  explicit BindOwner(const Behaviour& owner);
  bool await_ready() const noexcept { return false; }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> handle) const noexcept {
    static_assert(std::is_base_of_v<detail::PromiseBase, P>, "BindOwner needs a platform::Task");
    handle.promise().owner = life;
    if (scheduler != nullptr) handle.promise().home->MoveTo(*scheduler);
    return false;
  }
  void await_resume() const noexcept {}
};

// Waits for every task; rethrows the first error once all have finished.
inline Task<> WhenAll(std::vector<Task<>> tasks) {
  std::exception_ptr first;
  for (auto& task : tasks) {
    try {
      co_await task;
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  std::exception_ptr first;
  std::vector<T> results;
  results.reserve(tasks.size());
  for (auto& task : tasks) {
    try {
      results.push_back(co_await task);
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
  co_return results;
}

// A task that has already finished.
inline Task<> CompletedTask() { co_return; }

}  // namespace platform
