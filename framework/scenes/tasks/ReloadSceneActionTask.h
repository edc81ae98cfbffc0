#pragma once

#include <cstdint>
#include <string>

#include "framework/core/graphs/BXActionTask.h"
#include "framework/scenes/IBXScenesService.h"

namespace brevix {

// "Reload Active Scene" (Brevix/Scenes): reloads the key the scene service
// gives for the active scene, whether or not it was loaded through the
// service, and ends with success when the load calls back. With no such scene
// the key is a fresh "None" key the service never loaded: nothing happens and
// the action keeps running until the graph stops it.
class ReloadSceneActionTask final : public BXActionTask {
 public:
  static constexpr const char* kName = "Reload Active Scene";
  static constexpr const char* kCategory = "Brevix/Scenes";

  [[nodiscard]] std::string Name() const override { return kName; }
  [[nodiscard]] std::string Category() const override { return kCategory; }
  [[nodiscard]] std::string Label() const override {
    return "<color=green>Reload</color> <color=yellow>Active</color> Scene";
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
