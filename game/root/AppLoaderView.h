#pragma once

#include "framework/core/context/BXView.h"
#include "framework/core/injection/BXEngineModule.h"
#include "platform/assets/AssetRef.h"

namespace platform {
class AssetStore;
}  // namespace platform

namespace game {

// A view of the context scene that starts loading the UI scene once the
// services are in place. The load is not awaited.
class AppLoaderView final : public brevix::BXView {
 public:
  platform::SceneRef _uiSceneAssetReference;

 protected:
  void Init() override;

 private:
  brevix::BXEngineModule<platform::AssetStore>* assetStore_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
