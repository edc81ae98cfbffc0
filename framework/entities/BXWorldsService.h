#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/entities/IBXWorldsService.h"
#include "platform/core/Object.h"

namespace brevix {

// Bound under IBXWorldsService. Made with the default world already in place.
class BXWorldsService final : public platform::Object, public IBXWorldsService {
 public:
  static constexpr std::string_view kDefaultWorldGuid = "00000000-0000-0000-0000-000000000000";

  BXWorldsService();
  ~BXWorldsService() override;

  [[nodiscard]] platform::ecs::World& Default() const override { return *_default; }
  // `world` must be one of this service's worlds.
  void SetDefault(platform::ecs::World& world) { _default = &world; }

  [[nodiscard]] platform::ecs::World& GetWorld(std::string_view guid) const override;
  platform::ecs::World& CreateWorld(std::string& guid, bool started) override;
  void DestroyWorld(std::string_view guid) override;
  void ResetDefaultWorld() override;

  // The started flag recorded for `guid`, if any.
  [[nodiscard]] const bool* GetWorldState(std::string_view guid) const;

 private:
  platform::ecs::World& Keep(std::unique_ptr<platform::ecs::World> world);

  std::map<std::string, platform::ecs::World*, std::less<>> _ecsWorlds;
  std::map<std::string, bool, std::less<>> _ecsWorldsStates;
  platform::ecs::World* _default = nullptr;
  // Every world ever made. Destroyed worlds are kept as dead objects, because
  // entity views, systems and handles keep pointers to their world.
  std::vector<std::unique_ptr<platform::ecs::World>> _owned;

  static const platform::Registered registration_;
};

}  // namespace brevix
