#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/IAnimator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Reflect.h"
#include "platform/navigation/INavAgent.h"
#include "platform/navigation/INavObstacle.h"

namespace game::world_test {

// A navigation agent on an open floor: a move shifts the object by the offset
// at once, except that with a wall it stops at the wall's x. Records every
// call in `calls` ("move", "off", "on") with the position it saw.
class FakeNavAgent final : public platform::Behaviour, public platform::navigation::INavAgent {
 public:
  struct Call {
    std::string what;
    platform::Vec3 position{0.0f};
  };

  void Move(const glm::vec3& offset) override;
  [[nodiscard]] bool IsAgentEnabled() const override { return enabled_; }
  void SetAgentEnabled(bool enabled) override;

  std::vector<platform::Vec3> moves;
  std::vector<Call> calls;
  std::optional<float> wallX;  // the agent cannot pass this x

 private:
  bool enabled_ = true;

  static const platform::Registered registration_;
};

class FakeNavObstacle final : public platform::Behaviour, public platform::navigation::INavObstacle {
 public:
  [[nodiscard]] bool IsObstacleEnabled() const override { return enabled_; }
  void SetObstacleEnabled(bool enabled) override { enabled_ = enabled; }

 private:
  bool enabled_ = true;

  static const platform::Registered registration_;
};

// Keeps the parameters set on it.
class FakeAnimator final : public platform::Behaviour, public platform::animation::IAnimator {
 public:
  void SetFloat(int nameHash, float value) override { floats[nameHash] = value; }
  void SetBool(int nameHash, bool value) override { bools[nameHash] = value; }
  void SetTrigger(int nameHash) override { triggers[nameHash] = true; }
  void ResetTrigger(int nameHash) override { triggers[nameHash] = false; }
  [[nodiscard]] float GetFloat(int nameHash) const override;
  [[nodiscard]] bool GetBool(int nameHash) const override;
  [[nodiscard]] bool IsAnimatorEnabled() const override { return enabled_; }
  void SetAnimatorEnabled(bool enabled) override { enabled_ = enabled; }
  [[nodiscard]] bool IsAnimatorActiveAndEnabled() const override;

  std::map<int, float> floats;
  std::map<int, bool> bools;
  std::map<int, bool> triggers;

 private:
  bool enabled_ = true;

  static const platform::Registered registration_;
};

}  // namespace game::world_test
