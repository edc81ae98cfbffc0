#pragma once

#include "platform/core/Behaviour.h"

namespace platform::ui {

// What the canvas groups above an element (and on it) say about it together.
struct CanvasGroupState {
  float alpha = 1.0f;          // product of the groups' alphas
  bool interactable = true;    // false when any group says so: controls ignore input
  bool blocksRaycasts = true;  // false when any group says so: the subtree is not hit
};

// Fades and disables a subtree at once. Groups nest: alphas multiply and a
// false flag anywhere above wins, up to a group that ignores its parents.
class CanvasGroup : public Behaviour {
 public:
  CanvasGroup() = default;

  [[nodiscard]] float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  [[nodiscard]] bool Interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  [[nodiscard]] bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  [[nodiscard]] bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

  // The combined state of the enabled groups on `object` and above it.
  [[nodiscard]] static CanvasGroupState Resolve(const GameObject& object);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;

  static const Registered registration_;
};

}  // namespace platform::ui
