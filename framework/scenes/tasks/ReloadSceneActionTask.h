#pragma once

#include <cstdint>
#include <string>

#include "framework/scenes/tasks/BXScenesTask.h"

namespace brevix {

// "Reload Active Scene" (Brevix/Scenes): reloads the key the scene service
// gives for the active scene, whether or not it was loaded through the
// service, and ends with success when the load calls back. With no such scene
// the key is a fresh "None" key the service never loaded: nothing happens and
// the action keeps running until the graph stops it.
class ReloadSceneActionTask final : public BXScenesActionTask {
 public:
  static constexpr const char* kName = "Reload Active Scene";

  [[nodiscard]] std::string Name() const override { return kName; }
  [[nodiscard]] std::string Label() const override {
    return "<color=green>Reload</color> <color=yellow>Active</color> Scene";
  }

 protected:
  void OnExecute() override;

 private:
  std::uint64_t _run = 0;

  static const platform::Registered registration_;
};

}  // namespace brevix
