/*
 * Provides a listener whose six callbacks all pass their name and the other collider to Record,
 * which writes the entry and then calls the reaction. The journal belongs to the caller and must
 * outlive the recorder. When several recorders share one, its order is the order of delivery
 * across objects.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactListeners.h"

namespace platform::testing {

// Writes "<own object>:<callback>:<other object>" to a shared journal for every
// trigger and collision callback, and runs an optional reaction afterwards.
class ContactRecorder : public Behaviour, public ITriggerListener, public ICollisionListener {
 public:
  ContactRecorder(std::vector<std::string>* journal, std::function<void(const std::string&, Collider&)> react = {})
      : journal_(journal), react_(std::move(react)) {}

  void OnTriggerEnter(Collider& other) override { Record("TriggerEnter", other); }
  void OnTriggerStay(Collider& other) override { Record("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { Record("TriggerExit", other); }
  void OnCollisionEnter(const Collision& collision) override { Record("CollisionEnter", *collision.collider); }
  void OnCollisionStay(const Collision& collision) override { Record("CollisionStay", *collision.collider); }
  void OnCollisionExit(const Collision& collision) override { Record("CollisionExit", *collision.collider); }

 private:
  void Record(const std::string& callback, Collider& other) {
    // Written before the reaction runs, because the reaction may destroy or disable either object.
    journal_->push_back(GetGameObject().Name() + ":" + callback + ":" + other.GetGameObject().Name());
    // The default reaction is an empty std::function, and calling that would throw.
    if (react_) react_(callback, other);
  }

  std::vector<std::string>* journal_;
  std::function<void(const std::string&, Collider&)> react_;
};

}  // namespace platform::testing
