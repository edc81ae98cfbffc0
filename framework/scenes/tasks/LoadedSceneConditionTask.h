#pragma once

#include <string>

#include "framework/core/keys/BXScene.h"
#include "framework/scenes/tasks/BXScenesTask.h"
#include "platform/core/Signal.h"
#include "platform/graphs/Parameter.h"

namespace brevix {

// "Loaded Scene" (Brevix/Scenes): with a scene set, true while that scene is
// loaded through the scene service. With none set at initialisation it also
// listens to OnSceneLoaded and is true once after each finished load of any
// scene; the listener stays for the task's life, even if a scene is set later.
class LoadedSceneConditionTask final : public BXScenesConditionTask {
 public:
  static constexpr const char* kName = "Loaded Scene";

  platform::graphs::Parameter<BXScene> Scene{BXScene()};

  [[nodiscard]] std::string Name() const override { return kName; }
  [[nodiscard]] std::string Label() const override;

 protected:
  void Init(IBXContainer* container) override;
  bool OnCheck() override;

 private:
  platform::Subscription _onSceneLoaded;

  static const platform::Registered registration_;
};

}  // namespace brevix
