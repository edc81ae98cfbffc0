/*
 * Wires the engine to its modules from one settings object. The settings are moved into their
 * member first and later initialisers read that member, so the declaration order in the class
 * matters. The outbox is made before the remote config service, which shares it and asks the
 * engine for the online state through a callback holding this object's address.
 */
#include "platform/runtime/Runtime.h"

namespace platform {

Runtime::Runtime(RuntimeSettings settings)
    : settings_(std::move(settings)),
      engine_(settings_.engine),
      physics_(engine_),
      navigation_(engine_),
      tweens_(engine_),
      animators_(engine_, settings_.assetsRoot),
      events_(engine_),
      assets_(engine_, settings_.assetsRoot),
      graphs_(engine_, settings_.assetsRoot),
      preferences_(std::make_shared<PreferenceStore>(settings_.userDataFolder / PreferenceStore::kFileName)),
      outbox_(std::make_shared<Outbox>(settings_.userDataFolder / Outbox::kFileName)),
      remoteConfig_(
          RemoteConfigSettings{
              .configFile = settings_.remoteConfigFile,
              .cacheFile = settings_.userDataFolder / RemoteConfigService::kCacheFileName,
              .isOnline = [this] { return engine_.App().online; },
          },
          outbox_) {
  EngineModules& modules = engine_.Modules();
  plugs_.push_back(modules.Plug(assets_));
  plugs_.push_back(modules.Plug(tweens_));
  plugs_.push_back(modules.Plug(remoteConfig_));
  plugs_.push_back(modules.Plug(console_));
  plugs_.push_back(modules.Plug(preferences_));
  plugs_.push_back(modules.Plug(outbox_));
}

// The body runs before member destruction, so the plugs are still in place while scenes are
// destroyed.
Runtime::~Runtime() {
  // Scenes go first, while every module their behaviours talk to still exists.
  engine_.DestroyEverything();
}

}  // namespace platform
