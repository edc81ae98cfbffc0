#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/animation/Animators.h"
#include "platform/assets/AssetStore.h"
#include "platform/core/Engine.h"
#include "platform/graphs/Graphs.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/DeveloperConsole.h"
#include "platform/services/Outbox.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/EventSystem.h"

namespace platform {

struct RuntimeSettings {
  EngineSettings engine;
  // Preferences, the analytics outbox and logs live here.
  std::filesystem::path userDataFolder;
  std::filesystem::path assetsRoot = AssetStore::DefaultRoot();
  // The local file that stands in for the remote configuration service; none:
  // nothing is served and the boot skips its remote step.
  std::optional<std::filesystem::path> remoteConfigFile;
};

// The engine with every engine module the game runs on, made in dependency
// order and torn down in reverse: physics, navigation, tweens, animators,
// pointer routing, the asset store, the behaviour graphs, the developer
// console, the preference store and the outbox of the outside services. The
// modules the game reaches are plugged into the engine (Engine::Modules), so
// code holding an engine object finds them through its own engine. The
// window (when there is one) plugs into these.
class Runtime {
 public:
  explicit Runtime(RuntimeSettings settings);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  [[nodiscard]] Engine& GetEngine() { return engine_; }
  [[nodiscard]] PhysicsWorld& Physics() { return physics_; }
  [[nodiscard]] navigation::NavigationWorld& Navigation() { return navigation_; }
  [[nodiscard]] Tweens& GetTweens() { return tweens_; }
  [[nodiscard]] animation::Animators& GetAnimators() { return animators_; }
  [[nodiscard]] ui::EventSystem& Events() { return events_; }
  [[nodiscard]] AssetStore& Assets() { return assets_; }
  [[nodiscard]] graphs::Graphs& Graphs() { return graphs_; }
  [[nodiscard]] DeveloperConsole& Console() { return console_; }
  [[nodiscard]] const std::shared_ptr<PreferenceStore>& Preferences() { return preferences_; }
  [[nodiscard]] const std::shared_ptr<Outbox>& ServicesOutbox() { return outbox_; }
  [[nodiscard]] RemoteConfigService& RemoteConfig() { return remoteConfig_; }
  [[nodiscard]] const RuntimeSettings& Settings() const { return settings_; }

 private:
  RuntimeSettings settings_;
  Engine engine_;
  PhysicsWorld physics_;
  navigation::NavigationWorld navigation_;
  Tweens tweens_;
  animation::Animators animators_;
  ui::EventSystem events_;
  AssetStore assets_;
  graphs::Graphs graphs_;
  DeveloperConsole console_;
  std::shared_ptr<PreferenceStore> preferences_;
  std::shared_ptr<Outbox> outbox_;
  RemoteConfigService remoteConfig_;
  // The modules above plugged into the engine; let go before any module is.
  std::vector<Subscription> plugs_;
};

}  // namespace platform
