/*
 * Runs the life cycle shared by graphs: tasks are initialised, the derived class starts, updates
 * and stops, and listeners hear the result. Calls into tasks pass through Guard, which turns an
 * exception into a report and a failed stop.
 */
#include "platform/graphs/Graph.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphs/GraphError.h"

namespace platform::graphs {

namespace {

std::string ErrorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    return exception.what();
  } catch (...) {
    return "an unknown error";
  }
}

}  // namespace

Task& Graph::Adopt(std::unique_ptr<Task> task, std::string node) {
  task->graph_ = this;
  task->node_ = std::move(node);
  tasks_.push_back(std::move(task));
  return *tasks_.back();
}

bool Graph::Start() {
  if (running_) return true;
  for (const auto& task : tasks_) {
    std::optional<std::string> refused;
    try {
      refused = task->Initialise();
    } catch (...) {
      refused = ErrorText(std::current_exception());
    }
    // The first refusal ends the start, before running_ is set or OnStart is called.
    if (refused) {
      Report(*task, "could not initialise: " + *refused);
      return false;
    }
  }
  // Set before OnStart, so a task failing there can already stop the graph.
  running_ = true;
  OnStart();
  return true;
}

void Graph::Stop(bool success) {
  if (!running_ || stopping_) return;
  // Blocks a second Stop from inside OnStop, while running_ is still true.
  stopping_ = true;
  OnStop();
  running_ = false;
  stopping_ = false;
  // Raised last, so listeners find the graph already stopped.
  finished_.Raise(success);
}

void Graph::Update() {
  if (!running_) return;
  ++ticks_;
  OnUpdate();
}

bool Graph::Guard(const Task& task, const std::function<void()>& call) {
  try {
    call();
    return true;
  } catch (...) {
    Report(task, ErrorText(std::current_exception()));
    // A task failing while the graph stops is reported; the stop goes on.
    if (running_ && !stopping_) Stop(false);
    return false;
  }
}

void Graph::Report(const Task& task, const std::string& problem) {
  const GraphError error(file_, task.Node(), problem);
  lastError_ = error.what();
  // The agent's engine hears of it; a graph run without one writes to the log.
  if (const GameObject* agent = agent_.Get()) {
    agent->GetEngine().ReportError(std::make_exception_ptr(error), context_);
  } else {
    Log::Exception(error, context_);
  }
}

}  // namespace platform::graphs
