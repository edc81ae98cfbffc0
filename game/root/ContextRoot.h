#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/core/context/BXContextRoot.h"
#include "game/root/SystemTable.h"
#include "platform/assets/DataAssets.h"
#include "platform/ecs/Systems.h"

namespace game {

class TechService;

// The game's composition root, in the context scene. When created it binds the
// databases and the services in their fixed order (the framework then injects
// them, which runs their Init); when it starts it registers and connects the
// analytics providers and builds the three system lists over the default
// world. It runs the lists on every physics step, frame and late frame,
// passes application pauses to the play counters, and destroys the lists
// when it goes.
class ContextRoot final : public brevix::BXContextRoot {
 public:
  std::vector<platform::DataRef> databases;
  // The Amplitude project's API key, a setting of the build; empty: the client runs without one.
  std::string amplitudeApiId;
  // The Facebook platform's app id and client token, settings of the build.
  std::string facebookAppId;
  std::string facebookClientToken;

  // The rows the lists are built from when the root starts: the game's table
  // unless a test gives its own before that.
  void UseSystemRows(std::span<const SystemRow> rows) { systemRows_ = rows; }

  [[nodiscard]] platform::ecs::Systems* FixedUpdateSystems() const { return _fixedUpdateSystems.get(); }
  [[nodiscard]] platform::ecs::Systems* UpdateSystems() const { return _updateSystems.get(); }
  [[nodiscard]] platform::ecs::Systems* LateUpdateSystems() const { return _lateUpdateSystems.get(); }

 protected:
  void PreInit() override;
  void Setup(brevix::BXContainer& container) override;
  void Init(brevix::BXContainer& container) override;

  void OnFixedUpdate() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroyed() override;

 private:
  void BindEngineModules(brevix::BXContainer& container);
  void BindDatabases(brevix::BXContainer& container);
  void BindServices(brevix::BXContainer& container);
  void RegisterAnalytics(brevix::BXContainer& container);
  std::unique_ptr<platform::ecs::Systems> BuildList(SystemList list, brevix::BXContainer& container);

  std::unique_ptr<platform::ecs::Systems> _fixedUpdateSystems;
  std::unique_ptr<platform::ecs::Systems> _updateSystems;
  std::unique_ptr<platform::ecs::Systems> _lateUpdateSystems;
  TechService* _techService = nullptr;
  std::span<const SystemRow> systemRows_ = GameSystemRows();

  static const platform::Registered registration_;
};

}  // namespace game
