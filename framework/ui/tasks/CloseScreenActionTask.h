#pragma once

#include <string>

#include "framework/core/keys/BXScreen.h"
#include "framework/ui/tasks/BXUITask.h"
#include "platform/graphs/Parameter.h"

namespace brevix {

// "Close Screen" (Brevix/UI): asks the screen service to close its screen and ends with success at once.
class CloseScreenActionTask final : public BXUIActionTask {
 public:
  static constexpr const char* kName = "Close Screen";

  platform::graphs::Parameter<BXScreen> _screen;

  [[nodiscard]] std::string Name() const override { return kName; }
  [[nodiscard]] std::string Label() const override;

 protected:
  void OnExecute() override;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
