#pragma once

#include "framework/core/context/BXView.h"
#include "platform/assets/AssetRef.h"

namespace game {

// A view of the context scene that starts loading the UI scene once the
// services are in place. The load is not awaited.
class AppLoaderView final : public brevix::BXView {
 public:
  platform::SceneRef _uiSceneAssetReference;

 protected:
  void Init() override;

 private:
  static const platform::Registered registration_;
};

}  // namespace game
