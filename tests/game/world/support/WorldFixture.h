#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/injection/BXContainer.h"
#include "framework/entities/BXEntity.h"
#include "framework/entities/BXWorldsService.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ecs/Systems.h"
#include "platform/ecs/World.h"

namespace game::world_test {

// Where a system list runs in the engine's frame, as the composition root runs its three lists.
enum class ListStage { PhysicsStep, Frame, Late };

// An engine stepping frames of 1/64 s (a physics step of 0.02 s whenever one
// is due), a container binding the worlds service as the composition root
// does, and the system lists under test.
class WorldFixture : public ::testing::Test {
 public:
  WorldFixture();
  ~WorldFixture() override;

  [[nodiscard]] platform::ecs::World& World() const { return worlds_->Default(); }
  [[nodiscard]] brevix::BXContainer& Container() { return *container_; }

  // A scene object with a BXEntity; add wrappers, then call MakeEntity.
  platform::GameObject& MakeObject(const std::string& name, platform::GameObject* parent = nullptr);
  // Makes the object's entity as its start would: its views are injected, and the BXEntity sets up the wrappers.
  platform::ecs::Entity MakeEntity(platform::GameObject& object);
  // A bare entity, for components a test adds by hand.
  platform::ecs::Entity NewEntity() { return World().NewEntity(); }
  [[nodiscard]] platform::ecs::PackedEntity Pack(platform::ecs::Entity entity) const {
    return World().PackEntity(entity);
  }

  // A list of the systems, initialised with the container as its shared object and run at `stage`.
  platform::ecs::Systems& AddList(ListStage stage, std::vector<std::unique_ptr<platform::ecs::ISystem>> systems);
  template <class... S>
  platform::ecs::Systems& AddList(ListStage stage) {
    std::vector<std::unique_ptr<platform::ecs::ISystem>> systems;
    (systems.push_back(std::make_unique<S>()), ...);
    return AddList(stage, std::move(systems));
  }

  void Frames(int count = 1);

  // Declared before the engine: the objects the engine destroys last still reach the world.
  std::unique_ptr<brevix::BXContainer> container_;
  std::shared_ptr<brevix::BXWorldsService> worlds_;
  platform::Engine engine;

 private:
  std::vector<std::unique_ptr<platform::ecs::Systems>> lists_;
};

}  // namespace game::world_test
