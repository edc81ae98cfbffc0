/*
 * Registers the button type by name with ButtonView as its base, adding no fields or injected
 * services.
 */
#include "game/ui/UpgradeStationWheelButtonView.h"

namespace game {

const platform::Registered UpgradeStationWheelButtonView::registration_ =
    platform::Reflect<UpgradeStationWheelButtonView>("UpgradeStationWheelButtonView")
        .Base<brevix::ButtonView>()
        .Register();

}  // namespace game
