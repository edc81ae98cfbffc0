/*
 * Drives a list of systems through adding, running and destroyed states, in the order they were
 * added. systems_ owns the objects, while runSystems_ holds plain pointers to those that take part
 * in Run. With an error handler set, exceptions from Init and Run go to it and the loop continues;
 * without one they reach the caller.
 */
#include "platform/ecs/Systems.h"

#include <utility>
#include <vector>

namespace platform::ecs {

Systems::~Systems() = default;

Systems& Systems::Add(std::unique_ptr<ISystem> system) {
  if (system == nullptr) throw std::invalid_argument("Cannot add a null system");
  if (state_ != State::kAdding) throw std::logic_error("Systems can only be added before the list is initialised");
  // The pointer survives the move below, since only ownership is transferred and the object stays
  // put.
  if (auto* run = dynamic_cast<IRunSystem*>(system.get())) runSystems_.push_back(run);
  systems_.push_back(std::move(system));
  return *this;
}

void Systems::Init() {
  if (state_ != State::kAdding) throw std::logic_error("The system list is already initialised");
  // Set before any system is called, so Add is refused from within an Init and a second Init
  // throws even if this one fails.
  state_ = State::kRunning;
  for (const auto& system : systems_) {
    auto* init = dynamic_cast<IInitSystem*>(system.get());
    if (init == nullptr) continue;
    if (!errorHandler_) {
      init->Init(*this);
      continue;
    }
    try {
      init->Init(*this);
    } catch (...) {
      // A system that could not set itself up would fail again on every run:
      // it is reported once and left out of the runs.
      std::erase(runSystems_, dynamic_cast<IRunSystem*>(system.get()));
      errorHandler_(std::current_exception());
    }
  }
}

void Systems::Run() {
  if (state_ == State::kAdding) throw std::logic_error("The system list must be initialised before it runs");
  if (!errorHandler_) {
    for (IRunSystem* system : runSystems_) system->Run(*this);
    return;
  }
  for (IRunSystem* system : runSystems_) {
    try {
      system->Run(*this);
    } catch (...) {
      // Unlike a failed Init, a failed run keeps the system in the list, so it is called again
      // next time.
      errorHandler_(std::current_exception());
    }
  }
}

void Systems::Destroy() {
  if (state_ == State::kDestroyed) return;
  // Set first, so a system calling Destroy from its own Destroy returns at once.
  state_ = State::kDestroyed;
  for (const auto& system : systems_) {
    if (auto* destroy = dynamic_cast<IDestroySystem*>(system.get())) destroy->Destroy(*this);
  }
  runSystems_.clear();
  systems_.clear();
}

}  // namespace platform::ecs
