#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Fakes.h"
#include "WorldFixture.h"
#include "framework/core/events/BXEventsService.h"
#include "framework/entities/ReferenceComponents.h"
#include "framework/pools/IBXPoolsService.h"
#include "game/services/CraftResourcesService.h"
#include "game/services/PlayerService.h"
#include "platform/assets/AssetStore.h"
#include "platform/core/GameObject.h"
#include "platform/ecs/Systems.h"
#include "platform/tween/Tweens.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game::world_test {

// The world of the gathering systems with the real services over a store in
// a temporary folder, the messenger, and pools of the test templates: wood
// (untimed, with a label), rock (10 s on the ground, with a label), money
// (worth 5, no label) and the label (1 s after the last pick). The backpack
// carries wood and rock, 10 units at level 0. Haptics read a clock the test
// moves by hand.
class ResourcesFixture : public WorldFixture, public game::testing::StoreFixture {
 public:
  ResourcesFixture();
  ~ResourcesFixture() override;

  template <class... S>
  platform::ecs::Systems& AddFrameList() {
    list_ = &AddList<S...>(ListStage::Frame);
    return *list_;
  }
  template <class S>
  [[nodiscard]] S& System(int index) const {
    return dynamic_cast<S&>(*list_->GetAllSystems()[static_cast<std::size_t>(index)]);
  }

  // An item out of its pool at the position, with its entity.
  platform::GameObject* Spawn(const brevix::BXPrefab& prefab, platform::Vec3 position = platform::Vec3{0.0f});
  [[nodiscard]] platform::ecs::Entity EntityOf(const platform::GameObject& object) const;
  // A character standing at the position.
  platform::ecs::Entity MakeCharacter(platform::Vec3 position = platform::Vec3{0.0f});
  [[nodiscard]] platform::Transform& TransformOf(platform::ecs::Entity entity) const;

  // Haptic presets played so far.
  [[nodiscard]] int Vibrations() const;
  // (tag name, amount) of every "GameTask/UpdateCollectResourceTask" heard.
  std::vector<std::pair<std::string, int>> collected;

  std::shared_ptr<PlayerService> player_;
  std::shared_ptr<CraftResourcesService> wallet_;
  std::shared_ptr<brevix::BXEventsService> events_;
  brevix::IBXPoolsService* pools_ = nullptr;
  double now_ = 100.0;  // real time seen by the haptics
  platform::AssetStore store_{engine, TS_SOURCE_DIR "/tests/game/world/resources/data"};
  platform::Tweens tweens_{engine};

 private:
  platform::ecs::Systems* list_ = nullptr;
};

}  // namespace game::world_test
