#pragma once

#include <string>

#include "framework/core/graphs/BXActionTask.h"
#include "platform/core/Task.h"

namespace game {

class CraftResourcesService;
class SaveControllerService;
class SaveService;

// "Next Level" (Brevix/Service): wipes the progress of a finished level run.
// Executing it starts a routine and returns; one second of game time later
// the routine sets the level reached to 0, empties the money, wood and rock
// counts, drops the saved building records and the task chain's position, and
// ends the action with success. Tool and backpack levels, settings and the play
// counters stay. Reloading the level, so the world reads the emptied keys, is
// the graph's part.
class NextLevelActionTask final : public brevix::BXActionTask {
 public:
  static constexpr const char* kName = "Next Level";
  static constexpr const char* kCategory = "Brevix/Service";
  static constexpr double kDelaySeconds = 1.0;

  [[nodiscard]] std::string Name() const override { return kName; }
  [[nodiscard]] std::string Category() const override { return kCategory; }
  [[nodiscard]] std::string Label() const override { return "<color=green>Next Level</color>"; }

 protected:
  void Init(brevix::IBXContainer* container) override;
  void OnExecute() override;

 private:
  platform::Task<> ResetProgress(std::uint64_t run);

  CraftResourcesService* _craftResourcesService = nullptr;
  SaveControllerService* _saveControllerService = nullptr;
  SaveService* _saveService = nullptr;
  std::uint64_t _run = 0;

  static const platform::Registered registration_;
};

}  // namespace game
