#pragma once

#include <cstdint>
#include <string>

#include "framework/core/graphs/BXActionTask.h"
#include "framework/scenes/IBXScenesService.h"

namespace brevix {

// "Unload Active Scene" (Brevix/Scenes): unloads the engine's active scene
// when it was loaded through the scene service, ending with success when the
// service calls back; otherwise ends with success at once, unloading nothing.
class UnloadActiveSceneActionTask final : public BXActionTask {
 public:
  static constexpr const char* kName = "Unload Active Scene";
  static constexpr const char* kCategory = "Brevix/Scenes";

  [[nodiscard]] std::string Name() const override { return kName; }
  [[nodiscard]] std::string Category() const override { return kCategory; }
  [[nodiscard]] std::string Label() const override {
    return "<color=red>Unload</color> <color=yellow>ACTIVE</color> Scene";
  }

 protected:
  void Init(IBXContainer* container) override;
  void OnExecute() override;

 private:
  IBXScenesService* _scenesService = nullptr;
  std::uint64_t _run = 0;

  static const platform::Registered registration_;
};

}  // namespace brevix
