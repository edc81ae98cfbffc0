#pragma once

#include <string>

#include "framework/core/context/BXView.h"
#include "framework/core/events/IBXEventsService.h"
#include "framework/core/keys/BXButton.h"
#include "framework/core/keys/BXScreen.h"
#include "framework/ui/service/IBXUIService.h"
#include "game/services/CraftResourcesService.h"
#include "game/services/PlayerService.h"
#include "game/services/SaveService.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Signal.h"
#include "platform/ui/Text.h"

namespace game {

// One row of the player-upgrade popup: the parameter's name and level, its
// value now and after the next level with that level's price on the buy
// button (white when affordable, grey when not), or the max badge once
// there is no next level. The row redraws whenever its popup opens, its
// button key is clicked or any backpack or tool level changes; a click on
// its buy button pays and upgrades when the player has the money.
//
// The row kinds say what the parameter is. A row whose parameter cannot be
// read (a tool the data lacks) logs why and leaves its labels as they were,
// so the other listeners of the same event still run. Every kind reports its
// purchases to the task chain through the messenger the row holds.
class PlayerParameterView : public brevix::BXView {
 public:
  // Authored.
  brevix::BXScreen screen;
  brevix::BXButton button;
  platform::ObjRef<platform::ui::Text> parameterNameLabelText;
  platform::ObjRef<platform::GameObject> currentLevelContainer;
  platform::ObjRef<platform::ui::Text> currentLevelLabelText;
  platform::ObjRef<platform::GameObject> valuesContainer;
  platform::ObjRef<platform::ui::Text> prevValueLabelText;
  platform::ObjRef<platform::ui::Text> nextValueLabelText;
  platform::ObjRef<platform::ui::Text> maxValueLabelText;
  platform::ObjRef<platform::GameObject> maxIndicator;
  platform::ObjRef<platform::GameObject> upgradeParameterButtonGameObject;
  platform::ObjRef<platform::ui::Text> upgradeParameterButtonText;

  // Redraws the row from the services.
  void UpdateView();
  // Pays the next level and takes it, when affordable and there is one.
  void Purchase();

  virtual void UpgradeParameter() {}
  // -1 at max level.
  [[nodiscard]] virtual int GetParameterUpgradePrice() const { return 0; }
  [[nodiscard]] virtual int GetCurrentParameterLevel() const { return 0; }
  [[nodiscard]] virtual bool IsMaxLevel() const { return false; }
  [[nodiscard]] virtual std::string GetParameterName() const { return {}; }
  [[nodiscard]] virtual float GetPreviousParameterValue() const { return 0.0f; }
  // 0 at max level.
  [[nodiscard]] virtual float GetNextParameterValue() const { return 0.0f; }

 protected:
  PlayerParameterView() = default;

  void Init() override;
  void PostInit() override;

  [[nodiscard]] PlayerService* Player() const { return _playerService; }
  // Null in a row made without a messenger: its purchases go unreported.
  [[nodiscard]] brevix::IBXEventsService* Events() const { return _eventsService; }

 private:
  void Draw();
  void DrawPrice(int price);

  brevix::IBXUIService* _uiService = nullptr;
  PlayerService* _playerService = nullptr;
  CraftResourcesService* _craftResourcesService = nullptr;
  SaveService* _saveService = nullptr;
  brevix::IBXEventsService* _eventsService = nullptr;

  platform::Subscription showScreenSubscription_;
  platform::Subscription buttonClickSubscription_;
  platform::Subscription backpackSubscription_;
  platform::Subscription craftToolSubscription_;
  platform::Subscription purchaseSubscription_;

  static const platform::Registered registration_;
};

}  // namespace game
