#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorControllerRef.h"
#include "platform/animation/IAnimator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace platform {
class GameObject;
}

namespace platform::animation {

class Animators;

// Plays the controller file `controller` on its object: the default state
// first, then whatever the transitions lead to. Each update (Stage::Animators,
// while active and enabled) first takes the first transition that holds
// (any-state transitions before the current state's, each in file order; the
// triggers it tests are consumed), then advances the state's clip, writes its
// keyframed values to the object's children and hands the events it passed
// to every IAnimationEventReceiver of the object, in clip order. Over a
// transition's duration the values of the state left (which plays on) fade
// into the new state's; only the new state sends events. A disabled
// animator is frozen where it was, parameters included.
//
// Parameters are set by hash; one the controller does not declare (or of
// another type) is ignored with one warning per name. Without a controller
// (none given, or a bad file, reported once per file) the animator does nothing.
class Animator final : public Behaviour, public IAnimator {
 public:
  void SetFloat(int nameHash, float value) override;
  void SetBool(int nameHash, bool value) override;
  void SetTrigger(int nameHash) override;
  void ResetTrigger(int nameHash) override;
  [[nodiscard]] float GetFloat(int nameHash) const override;
  [[nodiscard]] bool GetBool(int nameHash) const override;
  // A trigger set and not yet consumed.
  [[nodiscard]] bool IsTriggerSet(int nameHash) const;

  [[nodiscard]] bool IsAnimatorEnabled() const override { return Enabled(); }
  void SetAnimatorEnabled(bool enabled) override { SetEnabled(enabled); }
  [[nodiscard]] bool IsAnimatorActiveAndEnabled() const override { return IsActiveAndEnabled(); }

  [[nodiscard]] const AnimatorControllerRef& ControllerRef() const { return controllerRef_; }
  // Loads the controller at once (when the object exists) and starts again from its default state.
  void SetControllerRef(AnimatorControllerRef controller);
  [[nodiscard]] const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

  // The state playing; empty before the first update or without a controller.
  [[nodiscard]] std::string_view CurrentStateName() const;
  // Seconds of clip time played in the current state (speed applied).
  [[nodiscard]] double StateTime() const { return played_; }

  // One update by `deltaTime` seconds of frame time; Animators calls it.
  void Advance(double deltaTime);

 protected:
  void OnCreated() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Value {
    float number = 0.0f;
    bool flag = false;
  };

  void Load();
  void Bind();
  void Enter(int state, double fadeSeconds = 0.0);
  [[nodiscard]] bool Holds(const TransitionCondition& condition) const;
  [[nodiscard]] bool TakeTransition();
  void FireEvents(double from, double to, bool fromStart);
  void ApplyPose();
  // The clip time the state plays in this frame.
  [[nodiscard]] double Step(int state, double frameTime) const;
  // The track of the state being left that writes the same property of the same object, or none.
  [[nodiscard]] const AnimationTrack* FadingFrom(const AnimationTrack& track, GameObject* target) const;
  // The parameter of this hash and type, or -1 with one warning per hash.
  [[nodiscard]] int Parameter(int nameHash, ParameterType type, bool warn) const;

  AnimatorControllerRef controllerRef_;
  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Value> values_;
  // Per state, the object each track of its clip writes to (none: not found).
  std::vector<std::vector<ObjRef<GameObject>>> bindings_;
  int state_ = -1;
  double played_ = 0.0;
  bool justEntered_ = false;
  // The state being left during a fade: its time, and the fade's length and progress.
  int fadingState_ = -1;
  double fadingPlayed_ = 0.0;
  double fadeSeconds_ = 0.0;
  double fadeElapsed_ = 0.0;
  bool loaded_ = false;
  mutable std::vector<int> warnedHashes_;

  static const Registered registration_;
};

}  // namespace platform::animation
