#pragma once

#include <string>

#include "framework/core/keys/BXToggle.h"
#include "framework/ui/tasks/BXUITask.h"
#include "platform/graphs/Parameter.h"

namespace brevix {

// "Toggle Click" (Brevix/UI): reports a change of its toggle to `Value` as a real change would, and ends with success.
class ToggleClickActionTask final : public BXUIActionTask {
 public:
  static constexpr const char* kName = "Toggle Click";

  platform::graphs::Parameter<BXToggle> Toggle;
  bool Value = false;

  [[nodiscard]] std::string Name() const override { return kName; }
  [[nodiscard]] std::string Label() const override;

 protected:
  void OnExecute() override;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
