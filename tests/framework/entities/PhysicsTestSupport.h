#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "EntityTestSupport.h"
#include "framework/entities/PackedEntitySet.h"
#include "platform/ecs/Systems.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace brevix {
// Readable sets in test failures.
void PrintTo(const PackedEntitySet& set, std::ostream* out);
}  // namespace brevix

namespace brevix::entities_test {

// Runs a system list on every physics step, as the composition root runs its physics-step list.
class PhysicsListRunner final : public platform::Behaviour {
 public:
  explicit PhysicsListRunner(platform::ecs::Systems& systems) : systems_(&systems) {}

 protected:
  void OnFixedUpdate() override { systems_->Run(); }

 private:
  platform::ecs::Systems* systems_;
};

inline constexpr int kTargetLayer = 3;

class PhysicsFixture : public EntityFixture {
 protected:
  // An entity object with a sphere collider of `radius` at `position` on the target layer.
  BXEntity& MakeSphereEntity(const std::string& name, platform::Vec3 position, float radius = 0.5f,
                             platform::GameObject* parent = nullptr);
  static platform::SphereCollider& AddSphere(platform::GameObject& object, float radius, bool trigger = false);

  [[nodiscard]] static PackedEntitySet SetOf(std::initializer_list<const BXEntity*> views);

  platform::PhysicsWorld physics{engine};
};

}  // namespace brevix::entities_test
