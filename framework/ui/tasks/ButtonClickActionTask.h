#pragma once

#include <string>

#include "framework/core/graphs/BXActionTask.h"
#include "framework/core/keys/BXButton.h"
#include "framework/ui/service/IBXUIService.h"
#include "platform/graphs/Parameter.h"

namespace brevix {

// "Button Click" (Brevix/UI): reports a click of its button as a real click would, and ends with success.
class ButtonClickActionTask final : public BXActionTask {
 public:
  static constexpr const char* kName = "Button Click";
  static constexpr const char* kCategory = "Brevix/UI";

  platform::graphs::Parameter<BXButton> Button;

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
