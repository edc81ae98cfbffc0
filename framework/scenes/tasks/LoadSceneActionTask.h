#pragma once

#include <cstdint>
#include <string>

#include "framework/core/graphs/BXActionTask.h"
#include "framework/core/keys/BXScene.h"
#include "framework/scenes/IBXScenesService.h"
#include "platform/graphs/Parameter.h"

namespace brevix {

// "Load Scene" (Brevix/Scenes): loads its scene through the scene service,
// made active when SetActive is set, and ends with success when the service
// calls back (loaded and activated, before OnSceneLoaded). A key the registry
// lacks is never called back: the action runs until the graph stops it.
class LoadSceneActionTask final : public BXActionTask {
 public:
  static constexpr const char* kName = "Load Scene";
  static constexpr const char* kCategory = "Brevix/Scenes";

  platform::graphs::Parameter<BXScene> _scene;
  bool SetActive = false;

  [[nodiscard]] std::string Name() const override { return kName; }
  [[nodiscard]] std::string Category() const override { return kCategory; }
  [[nodiscard]] std::string Label() const override;

 protected:
  void Init(IBXContainer* container) override;
  void OnExecute() override;

 private:
  IBXScenesService* _scenesService = nullptr;
  std::uint64_t _run = 0;

  static const platform::Registered registration_;
};

}  // namespace brevix
