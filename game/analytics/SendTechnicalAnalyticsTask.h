#pragma once

#include <string>

#include "framework/core/analytics/IBXAnalyticsService.h"
#include "framework/core/graphs/BXActionTask.h"

namespace game {

class TechService;

// "Send technical event" (Brevix/Analytics): sends the "technical" event with
// the graph's step name and whether this is the first run after installation,
// then ends with success.
class SendTechnicalAnalyticsTask final : public brevix::BXActionTask {
 public:
  static constexpr const char* kName = "Send technical event";
  static constexpr const char* kCategory = "Brevix/Analytics";

  std::string Step_Name;

  [[nodiscard]] std::string Name() const override { return kName; }
  [[nodiscard]] std::string Category() const override { return kCategory; }
  [[nodiscard]] std::string Label() const override { return "<color=cyan>Send Technical Event:</color> " + Step_Name; }

 protected:
  void Init(brevix::IBXContainer* container) override;
  void OnExecute() override;

 private:
  brevix::IBXAnalyticsService* _analyticsService = nullptr;
  TechService* _techService = nullptr;

  static const platform::Registered registration_;
};

}  // namespace game
