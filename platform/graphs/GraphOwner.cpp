/*
 * Ties one graph's life to a behaviour's lifecycle. Build loads the graph once, checks its kind
 * and hands it the owner's object variables; StartBehaviour starts it and keeps the module's run
 * subscription in running_. When the graph finishes, by itself or through a stop, its signal drops
 * that subscription, so the module no longer runs it.
 */
#include "platform/graphs/GraphOwner.h"

#include <stdexcept>

#include "platform/assets/LoadError.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/graphs/Graphs.h"

namespace platform::graphs {

const Registered GraphOwner::registration_ = Reflect<GraphOwner>("GraphOwner")
                                                 .Base<Behaviour>()
                                                 .Field("graph", &GraphOwner::graph)
                                                 .Field("startOnEnable", &GraphOwner::startOnEnable)
                                                 .Field("objectVariables", &GraphOwner::objectVariables)
                                                 .Register();
const Registered StateMachineOwner::registration_ =
    Reflect<StateMachineOwner>("StateMachineOwner").Base<GraphOwner>().Register();
const Registered BehaviourTreeOwner::registration_ =
    Reflect<BehaviourTreeOwner>("BehaviourTreeOwner").Base<GraphOwner>().Register();

namespace {

const char* KindName(GraphKind kind) {
  return kind == GraphKind::StateMachine ? "a state machine" : "a behaviour tree";
}

}  // namespace

// Returns whether a graph stands ready. Repeated calls are cheap: a built graph is kept, and a
// refused one is neither loaded nor reported again.
bool GraphOwner::Build() {
  if (built_ != nullptr) return true;
  if (refused_) return false;
  // Set before loading so that an exception from any step below leaves the owner refused.
  refused_ = true;  // until the graph stands
  Engine& engine = GetGameObject().GetEngine();
  try {
    std::unique_ptr<Graph> made = GraphModule().Load(graph);
    if (made->Kind() != Kind()) {
      throw LoadError(graph.Key(), "graph",
                      std::string("expected ") + KindName(Kind()) + " for a " +
                          (Kind() == GraphKind::StateMachine ? "StateMachineOwner" : "BehaviourTreeOwner") +
                          "; the file holds " + KindName(made->Kind()));
    }
    for (const GraphObjectVariable& variable : objectVariables) {
      if (!made->GetBlackboard().Set(variable.name, variable.object)) {
        throw LoadError(graph.Key(), "blackboard",
                        "the owner \"" + GetGameObject().Name() + "\" sets the object variable \"" + variable.name +
                            "\"; the graph has no object variable of that name");
      }
    }
    made->SetAgent(&GetGameObject());
    made->SetContext(this);
    // The graph is held by pointer, so moving `made` into built_ does not move the signal
    // subscribed to here.
    finished_ = made->Finished().Subscribe([this](bool) { running_.Reset(); });
    built_ = std::move(made);
    refused_ = false;
  } catch (...) {
    // Load errors, a wrong kind and a missing graph module all end here, reported against this
    // owner instead of escaping into the creation callback.
    engine.ReportError(std::current_exception(), this);
  }
  return built_ != nullptr;
}

void GraphOwner::OnCreated() { Build(); }

void GraphOwner::OnEnable() {
  if (startOnEnable) StartBehaviour();
}

void GraphOwner::OnDisable() { StopBehaviour(true); }

void GraphOwner::OnDestroyed() {
  StopBehaviour(true);
  // Dropped before the graph, because the signal it subscribes to lives inside the graph.
  finished_.Reset();
  built_.reset();
}

void GraphOwner::StartBehaviour() {
  if (!Build() || built_->IsRunning()) return;
  // Start can return true for a graph that already ended within its start. Its Finished signal has
  // then come and gone, so subscribing now would leave running_ set with nothing to clear it.
  if (built_->Start() && built_->IsRunning()) running_ = GraphModule().Run(*built_);
}

Graphs& GraphOwner::GraphModule() const {
  Graphs* module = GetGameObject().GetEngine().Modules().Find<Graphs>();
  if (module == nullptr)
    throw std::logic_error("No behaviour-graph module runs on the engine of \"" + GetGameObject().Name() + "\"");
  return *module;
}

void GraphOwner::StopBehaviour(bool success) {
  if (built_ != nullptr) built_->Stop(success);
  // Stop raises no signal for a graph that is not running, so the subscription is dropped here as
  // well.
  running_.Reset();
}

}  // namespace platform::graphs
