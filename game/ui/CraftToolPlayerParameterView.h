#pragma once

#include <string>

#include "framework/core/tags/BXTag.h"
#include "game/ui/PlayerParameterView.h"

namespace game {

// The popup's row of one craft tool: hit power per level; each upgrade is
// reported to the task chain with the tool and its new level.
class CraftToolPlayerParameterView final : public PlayerParameterView {
 public:
  // Authored.
  brevix::BXTag craftToolTag;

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
