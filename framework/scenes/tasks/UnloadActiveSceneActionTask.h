#pragma once

#include <cstdint>
#include <string>

#include "framework/scenes/tasks/BXScenesTask.h"

namespace brevix {

// "Unload Active Scene" (Brevix/Scenes): unloads the engine's active scene
// when it was loaded through the scene service, ending with success when the
// service calls back; otherwise ends with success at once, unloading nothing.
class UnloadActiveSceneActionTask final : public BXScenesActionTask {
 public:
  static constexpr const char* kName = "Unload Active Scene";

  [[nodiscard]] std::string Name() const override { return kName; }
  [[nodiscard]] std::string Label() const override {
    return "<color=red>Unload</color> <color=yellow>ACTIVE</color> Scene";
  }

 protected:
  void OnExecute() override;

 private:
  std::uint64_t _run = 0;

  static const platform::Registered registration_;
};

}  // namespace brevix
