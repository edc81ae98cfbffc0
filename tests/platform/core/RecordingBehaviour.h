/*
 * Gives tests a behaviour that turns hook calls into text. The overrides pass a fixed word to
 * Record, which appends it to a journal owned by the test, so several recorders sharing one
 * journal show their relative order.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace platform::testing {

// Appends "<name>:<hook>" to a shared journal for every hook the engine calls.
class RecordingBehaviour : public Behaviour {
 public:
  // Leaves the journal null, in which case Record does nothing.
  RecordingBehaviour() = default;
  RecordingBehaviour(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}

  // Not owned; it must outlive the behaviour, since "destroyed" is written during teardown.
  std::vector<std::string>* journal_ = nullptr;
  std::string name_;

 protected:
  void Record(const char* hook) {
    if (journal_ != nullptr) journal_->push_back(name_ + ":" + hook);
  }
  void OnCreated() override { Record("created"); }
  void OnStarted() override { Record("started"); }
  void OnDestroyed() override { Record("destroyed"); }
  void OnEnable() override { Record("enable"); }
  void OnDisable() override { Record("disable"); }
  void OnFixedUpdate() override { Record("fixed"); }
  void OnUpdate() override { Record("update"); }
  void OnLateUpdate() override { Record("late"); }
  void OnApplicationPause(bool paused) override { Record(paused ? "pause" : "resume"); }
};

}  // namespace platform::testing
