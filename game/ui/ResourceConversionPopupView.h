#pragma once

#include <vector>

#include "framework/ui/views/PopUpView.h"
#include "game/services/CraftResourcesService.h"
#include "game/ui/ResourceConversionView.h"
#include "game/ui/SellAllResourcesButtonView.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Signal.h"

namespace game {

// The selling popup. Each opening shows the rows of the resources the player
// ever held and redraws every row; sell-all sells every row in order, hidden
// ones too, and leaves the rows' visibility as it was.
class ResourceConversionPopupView final : public brevix::PopUpView {
 public:
  // Authored.
  platform::ObjRef<SellAllResourcesButtonView> sellAllResourcesButtonView;
  std::vector<platform::ObjRef<ResourceConversionView>> resourceConversionViews;

  void SellAll();

 protected:
  void OnShowScreen() override;
  void PostInit() override;

 private:
  CraftResourcesService* _craftResourcesService = nullptr;
  platform::Subscription sellAllClick_;

  static const platform::Registered registration_;
};

}  // namespace game
