/*
 * Declares the graph condition that compares the recorded state of one screen with Shown.
 */
#pragma once

#include <string>

#include "framework/core/graphs/BXConditionTask.h"
#include "framework/core/keys/BXScreen.h"
#include "framework/ui/service/IBXUIService.h"
#include "platform/graphs/Parameter.h"

namespace brevix {

// "Screen Shown" (Brevix/UI): true while the screen service holds its screen Shown.
class ScreenShownConditionTask final : public BXConditionTask {
 public:
  static constexpr const char* kName = "Screen Shown";
  static constexpr const char* kCategory = "Brevix/UI";

  // Its value is read at each check, so a changed parameter counts from the next check on.
  platform::graphs::Parameter<BXScreen> _screen;

  [[nodiscard]] std::string Name() const override { return kName; }
  [[nodiscard]] std::string Category() const override { return kCategory; }
  [[nodiscard]] std::string Label() const override;

 protected:
  void Init(IBXContainer* container) override;
  // Showing and Closing both give false, even if the screen is still partly visible.
  bool OnCheck() override;

 private:
  IBXUIService* _uiService = nullptr;

  static const platform::Registered registration_;
};

}  // namespace brevix
