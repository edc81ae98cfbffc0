#pragma once

#include <string>

#include "framework/core/graphs/BXActionTask.h"
#include "framework/core/keys/BXToggle.h"
#include "framework/ui/service/IBXUIService.h"
#include "platform/graphs/Parameter.h"

namespace brevix {

// "Toggle Click" (Brevix/UI): reports a change of its toggle to `Value` as a real change would, and ends with success.
class ToggleClickActionTask final : public BXActionTask {
 public:
  static constexpr const char* kName = "Toggle Click";
  static constexpr const char* kCategory = "Brevix/UI";

  platform::graphs::Parameter<BXToggle> Toggle;
  bool Value = false;

  [[nodiscard]] std::string Name() const override { return kName; }
  [[nodiscard]] std::string Category() const override { return kCategory; }
  [[nodiscard]] std::string Label() const override;

 protected:
  void Init(IBXContainer* container) override;
  void OnExecute() override;

 private:
  IBXUIService* _uiService = nullptr;

  static const platform::Registered registration_;
};

}  // namespace brevix
