#pragma once

#include <string>

#include "framework/core/keys/BXScene.h"
#include "framework/scenes/tasks/BXScenesTask.h"
#include "platform/core/Signal.h"
#include "platform/graphs/Parameter.h"

namespace brevix {

// "Load Scene" condition (Brevix/Scenes): true once at the start of each load
// of its scene (by id), or of any scene when none is set; a plain check is
// false. Its listener stays for the task's life.
class LoadSceneConditionTask final : public BXScenesConditionTask {
 public:
  static constexpr const char* kName = "Load Scene";

  platform::graphs::Parameter<BXScene> Scene;

  [[nodiscard]] std::string Name() const override { return kName; }
  [[nodiscard]] std::string Label() const override;

 protected:
  void Init(IBXContainer* container) override;
  bool OnCheck() override { return false; }

 private:
  platform::Subscription _onSceneLoad;

  static const platform::Registered registration_;
};

}  // namespace brevix
