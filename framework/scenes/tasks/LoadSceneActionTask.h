#pragma once

#include <cstdint>
#include <string>

#include "framework/core/keys/BXScene.h"
#include "framework/scenes/tasks/BXScenesTask.h"
#include "platform/graphs/Parameter.h"

namespace brevix {

// "Load Scene" (Brevix/Scenes): loads its scene through the scene service,
// made active when SetActive is set, and ends with success when the service
// calls back (loaded and activated, before OnSceneLoaded). A key the registry
// lacks is never called back: the action runs until the graph stops it.
class LoadSceneActionTask final : public BXScenesActionTask {
 public:
  static constexpr const char* kName = "Load Scene";

  platform::graphs::Parameter<BXScene> _scene;
  bool SetActive = false;

  [[nodiscard]] std::string Name() const override { return kName; }
  [[nodiscard]] std::string Label() const override;

 protected:
  void OnExecute() override;

 private:
  std::uint64_t _run = 0;

  static const platform::Registered registration_;
};

}  // namespace brevix
