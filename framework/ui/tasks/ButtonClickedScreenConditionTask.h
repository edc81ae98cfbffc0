#pragma once

#include <string>

#include "framework/core/keys/BXButton.h"
#include "framework/ui/tasks/BXUITask.h"
#include "platform/core/Signal.h"
#include "platform/graphs/Parameter.h"

namespace brevix {

// "Button Clicked" (Brevix/UI): true for one frame after a click of the
// button the parameter holds at that moment (ids compared); a plain check is
// false. It listens from initialisation for as long as the task lives.
class ButtonClickedScreenConditionTask final : public BXUIConditionTask {
 public:
  static constexpr const char* kName = "Button Clicked";

  platform::graphs::Parameter<BXButton> Button;

  [[nodiscard]] std::string Name() const override { return kName; }
  [[nodiscard]] std::string Label() const override;

 protected:
  void Init(IBXContainer* container) override;
  bool OnCheck() override { return false; }

 private:
  platform::Subscription _onButtonClick;

  static const platform::Registered registration_;
};

}  // namespace brevix
