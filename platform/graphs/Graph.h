#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Signal.h"
#include "platform/graphs/Blackboard.h"
#include "platform/graphs/Task.h"

namespace platform::graphs {

enum class GraphKind { StateMachine, BehaviourTree };

// One running graph built from a graph file: its tasks, its blackboard and
// the scene object it acts for (its agent). Start initialises every task the
// first time (each task once), Update runs one frame of it, Stop stops what
// runs. An error thrown by a task is reported with the graph's file and the
// task's node, and stops this graph only; the frame goes on.
class Graph {
 public:
  explicit Graph(std::string file) : file_(std::move(file)) {}
  virtual ~Graph() = default;
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;

  [[nodiscard]] virtual GraphKind Kind() const = 0;
  [[nodiscard]] const std::string& File() const { return file_; }
  [[nodiscard]] Blackboard& GetBlackboard() { return blackboard_; }
  [[nodiscard]] GameObject* Agent() const { return agent_.Get(); }
  void SetAgent(GameObject* agent) { agent_ = agent; }
  // The object errors are logged against (the graph's owner).
  void SetContext(const Object* context) { context_ = context; }

  [[nodiscard]] bool IsRunning() const { return running_; }
  // Updates run so far; one-shot condition results count in these.
  [[nodiscard]] std::int64_t Ticks() const { return ticks_; }
  [[nodiscard]] std::span<const std::unique_ptr<Task>> Tasks() const { return tasks_; }
  // The text of the last error this graph reported; empty when none.
  [[nodiscard]] const std::string& LastError() const { return lastError_; }

  // False when a task refused to initialise or threw: that is reported and the graph does not run.
  // A graph may also end within its start (its first state finishes, say).
  bool Start();
  // Stops what runs; Finished is raised with `success`. Nothing happens when the graph is not running.
  void Stop(bool success = true);
  void Update();
  // Raised when the graph stops, by itself or from outside, with its result.
  [[nodiscard]] Signal<bool>& Finished() { return finished_; }

  // Takes a task into the graph; `node` names its place in the file.
  Task& Adopt(std::unique_ptr<Task> task, std::string node);

  // Runs one call into `task`; an error is reported and stops the graph, and the result is false.
  bool Guard(const Task& task, const std::function<void()>& call);

 protected:
  virtual void OnStart() = 0;
  virtual void OnUpdate() = 0;
  virtual void OnStop() = 0;
  // The graph ended by itself.
  void Finish(bool success) { Stop(success); }

 private:
  void Report(const Task& task, const std::string& problem);

  std::string file_;
  Blackboard blackboard_;
  std::vector<std::unique_ptr<Task>> tasks_;
  ObjRef<GameObject> agent_;
  const Object* context_ = nullptr;
  bool running_ = false;
  bool stopping_ = false;
  std::int64_t ticks_ = 0;
  std::string lastError_;
  Signal<bool> finished_;
};

}  // namespace platform::graphs
