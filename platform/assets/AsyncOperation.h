#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/assets/LoadError.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Task.h"

namespace platform {

// One asynchronous load or unload, shared by whoever started it and whoever
// waits for it. Poll IsDone and Progress once per frame, or co_await Wait().
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
 public:
  AsyncOperation() = default;
  AsyncOperation(const AsyncOperation&) = delete;
  AsyncOperation& operator=(const AsyncOperation&) = delete;
  virtual ~AsyncOperation() = default;

  [[nodiscard]] bool IsDone() const { return done_; }
  // Share of the work done, from 0 to 1, never falling; 1 exactly once done (also after a failure).
  [[nodiscard]] float Progress() const { return progress_; }
  [[nodiscard]] bool Succeeded() const { return done_ && !error_; }
  [[nodiscard]] bool Failed() const { return done_ && error_.has_value(); }
  // Why it failed; none while running or after a success.
  [[nodiscard]] const std::optional<LoadError>& Error() const { return error_; }

  // Finishes when the operation is done (at once when it already is) and
  // throws its LoadError when it failed. Any number of tasks may wait.
  [[nodiscard]] Task<> Wait();

  // For the code that runs the operation.
  void SetProgress(float progress);
  void Succeed();
  void Fail(LoadError error);

 private:
  static Task<> Await(std::shared_ptr<AsyncOperation> self);
  void Finish();

  bool done_ = false;
  float progress_ = 0.0f;
  std::optional<LoadError> error_;
  std::vector<CompletionSource<>> waiters_;
};

// A load whose result is an engine object: a template's root or a scene.
template <class T>
class LoadOperation final : public AsyncOperation {
 public:
  // The loaded object, or null while loading, after a failure, or once it is gone.
  [[nodiscard]] T* Result() const { return result_.Get(); }
  // Wait() that hands back the result.
  [[nodiscard]] Task<T*> WaitResult() {
    return AwaitResult(std::static_pointer_cast<LoadOperation>(shared_from_this()));
  }

  void Succeed(T& result) {
    result_ = ObjRef<T>(result);
    AsyncOperation::Succeed();
  }

 private:
  static Task<T*> AwaitResult(std::shared_ptr<LoadOperation> self) {
    co_await self->Wait();
    co_return self->Result();
  }

  ObjRef<T> result_;
};

class GameObject;
class Scene;
using TemplateLoad = LoadOperation<GameObject>;
using SceneLoad = LoadOperation<Scene>;

// An operation that has already failed.
template <class Operation = AsyncOperation>
std::shared_ptr<Operation> FailedOperation(LoadError error) {
  auto operation = std::make_shared<Operation>();
  operation->Fail(std::move(error));
  return operation;
}

}  // namespace platform
