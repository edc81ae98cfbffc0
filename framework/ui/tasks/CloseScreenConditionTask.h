#pragma once

#include <string>

#include "framework/core/keys/BXScreen.h"
#include "framework/ui/tasks/BXUITask.h"
#include "platform/graphs/Parameter.h"

namespace brevix {

// "Close Screen" (Brevix/UI): true while the screen service holds its screen Closing.
class CloseScreenConditionTask final : public BXUIConditionTask {
 public:
  static constexpr const char* kName = "Close Screen";

  platform::graphs::Parameter<BXScreen> _screen;

  [[nodiscard]] std::string Name() const override { return kName; }
  [[nodiscard]] std::string Label() const override;

 protected:
  bool OnCheck() override;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
