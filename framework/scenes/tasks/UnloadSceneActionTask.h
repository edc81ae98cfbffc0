#pragma once

#include <cstdint>
#include <string>

#include "framework/core/keys/BXScene.h"
#include "framework/scenes/tasks/BXScenesTask.h"
#include "platform/graphs/Parameter.h"

namespace brevix {

// "Unload Scene" (Brevix/Scenes): unloads its scene through the scene service
// and ends with success when the service calls back. A scene not loaded
// through the service is never called back: the action keeps running.
class UnloadSceneActionTask final : public BXScenesActionTask {
 public:
  static constexpr const char* kName = "Unload Scene";

  platform::graphs::Parameter<BXScene> _scene;

  [[nodiscard]] std::string Name() const override { return kName; }
  [[nodiscard]] std::string Label() const override;

 protected:
  void OnExecute() override;

 private:
  std::uint64_t _run = 0;

  static const platform::Registered registration_;
};

}  // namespace brevix
