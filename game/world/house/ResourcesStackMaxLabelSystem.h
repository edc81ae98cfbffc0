#pragma once

#include "framework/entities/BXECSSystem.h"
#include "game/world/components/ResourcesStack.h"
#include "game/world/components/ResourcesStackMaxLabel.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame: a pile's full label shows exactly while the pile holds at least its capacity.
class ResourcesStackMaxLabelSystem final : public brevix::BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  platform::ecs::Filter* stacks_ = nullptr;
  platform::ecs::Pool<ResourcesStack>* stackPool_ = nullptr;
  platform::ecs::Pool<ResourcesStackMaxLabel>* labelPool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
