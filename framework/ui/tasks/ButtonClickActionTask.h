#pragma once

#include <string>

#include "framework/core/keys/BXButton.h"
#include "framework/ui/tasks/BXUITask.h"
#include "platform/graphs/Parameter.h"

namespace brevix {

// "Button Click" (Brevix/UI): reports a click of its button as a real click would, and ends with success.
class ButtonClickActionTask final : public BXUIActionTask {
 public:
  static constexpr const char* kName = "Button Click";

  platform::graphs::Parameter<BXButton> Button;

  [[nodiscard]] std::string Name() const override { return kName; }
  [[nodiscard]] std::string Label() const override;

 protected:
  void OnExecute() override;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
