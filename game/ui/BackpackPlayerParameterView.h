#pragma once

#include <string>

#include "game/ui/PlayerParameterView.h"

namespace game {

// The popup's backpack row: capacity per level; each upgrade is reported to
// the task chain with the new level.
class BackpackPlayerParameterView final : public PlayerParameterView {
 public:
  void UpgradeParameter() override;
  [[nodiscard]] int GetParameterUpgradePrice() const override;
  [[nodiscard]] int GetCurrentParameterLevel() const override;
  [[nodiscard]] bool IsMaxLevel() const override;
  [[nodiscard]] std::string GetParameterName() const override;
  [[nodiscard]] float GetPreviousParameterValue() const override;
  [[nodiscard]] float GetNextParameterValue() const override;

 private:
  static const platform::Registered registration_;
};

}  // namespace game
