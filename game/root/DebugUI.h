#pragma once

#include <optional>

#include "platform/assets/DataAssets.h"
#include "platform/core/Behaviour.h"
#include "platform/services/DeveloperConsole.h"
#include "platform/ui/Text.h"

namespace game {

// The development overlay: frames per second and the build version, shown and
// hidden by the console commands "EnableDebugView" and "DisableDebugView".
// Release builds remove it when it starts.
class DebugUI final : public platform::Behaviour {
 public:
  platform::DataRef _buildVersionData;
  platform::ObjRef<platform::ui::Text> fpsLabel;
  platform::ObjRef<platform::ui::Text> versionLabel;

  [[nodiscard]] bool IsShown() const { return _isEnabled; }

 protected:
  void OnCreated() override;
  void OnStarted() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  void Show(bool shown);

  bool _isEnabled = true;
  std::optional<platform::DeveloperConsole::Registration> enableCommand_;
  std::optional<platform::DeveloperConsole::Registration> disableCommand_;
  std::optional<float> shownFps_;  // the figure the label shows

  static const platform::Registered registration_;
};

}  // namespace game
