/*
 * Requests the UI scene when the view initializes outside the editor, using the injected asset
 * store.
 */
#include "game/root/AppLoaderView.h"

#include "framework/core/context/BXDebug.h"
#include "platform/assets/AssetStore.h"
#include "platform/core/Engine.h"

namespace game {

const platform::Registered AppLoaderView::registration_ =
    platform::Reflect<AppLoaderView>("AppLoaderView")
        .Base<brevix::BXView>()
        .Field("_uiSceneAssetReference", &AppLoaderView::_uiSceneAssetReference)
        .Inject("assetStore", &AppLoaderView::assetStore_)
        .Register();

void AppLoaderView::Init() {
  brevix::BXDebug::Log("Context Root Init");
  // This test precedes the store check, so an editor run without a store logs no error.
  if (GetGameObject().GetEngine().App().isEditor) return;
  // The pointer starts null and stays so unless injection fills it.
  if (assetStore_ == nullptr) {
    brevix::BXDebug::LogError("The UI scene was not loaded: the container holds no asset store");
    return;
  }
  (void)assetStore_->Get().LoadScene(_uiSceneAssetReference);
}

}  // namespace game
