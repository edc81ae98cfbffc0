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
  platform::SceneRef contextScene;
  platform::ObjRef<platform::ui::Slider> loadingSlider;
  platform::ObjRef<platform::ui::Text> errorLabel;
  std::string devKeyRemoteConfig;
  std::string productionKeyRemoteConfig;
  // How long the remote step may take in all, in game seconds; past it the step
  // is stopped and the boot goes on with the authored values.
  double remoteStepTimeLimit = 10.0;

  // The remote step; it never throws: a failure ends the step.
  platform::Task<> InitializeRemoteConfigAsync();

  [[nodiscard]] const std::shared_ptr<platform::SceneLoad>& Operation() const { return operation; }
  // The boot ran to its end: the boot scene is gone, or the failure is shown.
  [[nodiscard]] bool IsFinished() const { return finished_; }

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  platform::Task<> Boot();
  // Whether the step ended within `deadline` (game seconds since the start).
  platform::Task<bool> RemoteStep(const platform::Object& life, double deadline);
  void SetProgress(float value) const;
  // Logs why the boot cannot go on and shows it on `errorLabel`; the boot scene stays.
  void ShowFailure(const std::string& reason);

  std::shared_ptr<platform::SceneLoad> operation;
  bool finished_ = false;
  // The remote step is bound to this: dropping it stops the step at its next
  // wait; its requests are bounded by what is left of its time limit, so a
  // step past its limit changes nothing afterwards.
  std::unique_ptr<platform::Object> remoteStepLife_;

  static const platform::Registered registration_;
};

}  // namespace game
