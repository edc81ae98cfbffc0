#pragma once

#include "framework/entities/BXECSSystem.h"
#include "game/world/components/Destroy.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace game {

// Frame, just before the delayed removal: keeps at most this many timed items
// on the ground by ending the timer of the one closest to expiring, one item
// a frame.
class DestroyCraftResourceSystem final : public brevix::BXECSSystem {
 public:
  static constexpr int kMaxTimedItems = 100;

  void Setup(platform::ecs::Systems& systems, brevix::IBXContainer& container) override;
  void Tick(platform::ecs::Systems& systems) override;

 private:
  platform::ecs::Filter* timedItems_ = nullptr;
  platform::ecs::Pool<Destroy>* destroyPool_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
