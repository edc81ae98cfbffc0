#pragma once

#include <string>

#include "framework/core/analytics/IBXAnalyticsService.h"
#include "framework/core/graphs/BXActionTask.h"
#include "framework/scenes/IBXScenesService.h"

namespace game {

class SaveService;
class TechService;

// "Level Finished Analytics" (Brevix/Analytics): resolves what a level analytics event would
// need and ends with success at once; it sends nothing.
class LevelFinishedAnalyticsActionTask final : public brevix::BXActionTask {
 public:
  static constexpr const char* kName = "Level Finished Analytics";
  static constexpr const char* kCategory = "Brevix/Analytics";

  [[nodiscard]] std::string Name() const override { return kName; }
  [[nodiscard]] std::string Category() const override { return kCategory; }
  [[nodiscard]] std::string Label() const override { return "<color=green>Level Finished Analytics</color>"; }

 protected:
  void Init(brevix::IBXContainer* container) override;
  void OnExecute() override { EndAction(true); }

 private:
  SaveService* _saveService = nullptr;
  brevix::IBXScenesService* _scenesService = nullptr;
  brevix::IBXAnalyticsService* _analyticsService = nullptr;
  TechService* _techService = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
