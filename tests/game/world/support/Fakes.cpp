/*
 * Fake navigation and animation behaviours that log the calls made on them and answer from plain
 * fields a test can read or set.
 */
#include "Fakes.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game::world_test {

// Registration happens during static initialisation, so reflection knows these classes before a
// test runs.
const platform::Registered FakeNavAgent::registration_ =
    platform::Reflect<FakeNavAgent>("FakeNavAgent").Base<platform::Behaviour>().Register();
const platform::Registered FakeNavObstacle::registration_ =
    platform::Reflect<FakeNavObstacle>("FakeNavObstacle").Base<platform::Behaviour>().Register();
const platform::Registered FakeAnimator::registration_ =
    platform::Reflect<FakeAnimator>("FakeAnimator").Base<platform::Behaviour>().Register();

// The call is logged with the position before the shift, even while the agent is disabled. With
// wallX at 5, a move of 3 from x 4 ends at x 5, while y and z take the full offset.
void FakeNavAgent::Move(const glm::vec3& offset) {
  moves.push_back(offset);
  platform::Transform& transform = GetGameObject().GetTransform();
  calls.push_back({"move", transform.Position()});
  if (!enabled_) return;
  platform::Vec3 next = transform.Position() + offset;
  if (wallX) next.x = std::min(next.x, *wallX);
  transform.SetPosition(next);
}

void FakeNavAgent::SetAgentEnabled(bool enabled) {
  enabled_ = enabled;
  calls.push_back({enabled ? "on" : "off", GetGameObject().GetTransform().Position()});
}

// A parameter that was never set reads as 0, and the lookup adds no entry to the map.
float FakeAnimator::GetFloat(int nameHash) const {
  const auto found = floats.find(nameHash);
  return found != floats.end() ? found->second : 0.0f;
}

bool FakeAnimator::GetBool(int nameHash) const {
  const auto found = bools.find(nameHash);
  return found != bools.end() && found->second;
}

bool FakeAnimator::IsAnimatorActiveAndEnabled() const { return enabled_ && GetGameObject().ActiveInHierarchy(); }

}  // namespace game::world_test
