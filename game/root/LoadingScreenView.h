#pragma once

#include <memory>
#include <string>

#include "platform/assets/AssetRef.h"
#include "platform/assets/AsyncOperation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Task.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

// The boot scene's loading screen. When created it runs the boot: the remote
// configuration step (online, with an environment id), then the additive load
// of the context scene with its progress on the slider, then the unload of the
// boot scene. A context scene that fails to load is reported and shown on
// `errorLabel`; the boot scene then stays, so the player sees why nothing starts.
class LoadingScreenView final : public platform::Behaviour {
 public:
  // How long the remote step may take in all before the boot goes on without it, in seconds.
  static constexpr double kRemoteStepTimeLimit = 10.0;

  platform::SceneRef contextScene;
  platform::ObjRef<platform::ui::Slider> loadingSlider;
  platform::ObjRef<platform::ui::Text> errorLabel;
  std::string devKeyRemoteConfig;
  std::string productionKeyRemoteConfig;

  // The remote step; it never throws: a failure ends the step.
  platform::Task<> InitializeRemoteConfigAsync();

  [[nodiscard]] const std::shared_ptr<platform::SceneLoad>& Operation() const { return operation; }
  // The boot ran to its end: the boot scene is gone, or the failure is shown.
  [[nodiscard]] bool IsFinished() const { return finished_; }

 protected:
  void OnCreated() override;

 private:
  platform::Task<> Boot();
  platform::Task<> RemoteStep();
  void SetProgress(float value) const;

  std::shared_ptr<platform::SceneLoad> operation;
  bool finished_ = false;

  static const platform::Registered registration_;
};

}  // namespace game
