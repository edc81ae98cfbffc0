#pragma once

namespace platform::animation {

// An animator as game systems see it: parameters by the hash of their name
// (the signed CRC-32 of the name), on and off. Animator is the real one;
// system tests pass fakes.
class IAnimator {
 public:
  virtual ~IAnimator() = default;

  virtual void SetFloat(int nameHash, float value) = 0;
  virtual void SetBool(int nameHash, bool value) = 0;
  // Stays set until a transition consumes it or it is reset.
  virtual void SetTrigger(int nameHash) = 0;
  virtual void ResetTrigger(int nameHash) = 0;
  [[nodiscard]] virtual float GetFloat(int nameHash) const = 0;
  [[nodiscard]] virtual bool GetBool(int nameHash) const = 0;

  [[nodiscard]] virtual bool IsAnimatorEnabled() const = 0;
  virtual void SetAnimatorEnabled(bool enabled) = 0;
  // Enabled and its scene object active in the hierarchy.
  [[nodiscard]] virtual bool IsAnimatorActiveAndEnabled() const = 0;
};

}  // namespace platform::animation
