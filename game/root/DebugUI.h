#pragma once

#include <optional>

#include "framework/core/context/BXView.h"
#include "framework/core/injection/BXEngineModule.h"
#include "platform/assets/DataAssets.h"
#include "platform/services/DeveloperConsole.h"
#include "platform/ui/Text.h"

namespace platform {
class AssetStore;
}  // namespace platform

namespace game {

// The development overlay: frames per second and the build version, shown and
// hidden by the console commands "EnableDebugView" and "DisableDebugView" of
// the developer console it is handed. Release builds remove it once it is
// injected; the version is read through the asset store it is handed.
class DebugUI final : public brevix::BXView {
 public:
  platform::DataRef _buildVersionData;
  platform::ObjRef<platform::ui::Text> fpsLabel;
  platform::ObjRef<platform::ui::Text> versionLabel;

  [[nodiscard]] bool IsShown() const { return _isEnabled; }

 protected:
  void Init() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  void Show(bool shown);

  bool _isEnabled = true;
  std::optional<platform::DeveloperConsole::Registration> enableCommand_;
  std::optional<platform::DeveloperConsole::Registration> disableCommand_;
  std::optional<float> shownFps_;  // the figure the label shows
  brevix::BXEngineModule<platform::DeveloperConsole>* console_ = nullptr;
  brevix::BXEngineModule<platform::AssetStore>* assetStore_ = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
