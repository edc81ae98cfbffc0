#pragma once

#include <string>

#include "framework/core/keys/BXToggle.h"
#include "framework/ui/tasks/BXUITask.h"
#include "platform/core/Signal.h"
#include "platform/graphs/Parameter.h"

namespace brevix {

// "Toggle Clicked" (Brevix/UI): true for one frame after a change of the
// toggle the parameter holds at that moment, whatever the new value; a plain
// check is false. It listens from initialisation for as long as the task lives.
class ToggleClickedScreenConditionTask final : public BXUIConditionTask {
 public:
  static constexpr const char* kName = "Toggle Clicked";

  platform::graphs::Parameter<BXToggle> Toggle;

  [[nodiscard]] std::string Name() const override { return kName; }
  [[nodiscard]] std::string Label() const override;

 protected:
  void Init(IBXContainer* container) override;
  bool OnCheck() override { return false; }

 private:
  platform::Subscription _onToggleClick;

  static const platform::Registered registration_;
};

}  // namespace brevix
