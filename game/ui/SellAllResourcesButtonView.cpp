/*
 * Registers the button view for reflection with brevix::ButtonView as its base, adding no fields.
 */
#include "game/ui/SellAllResourcesButtonView.h"

namespace game {

const platform::Registered SellAllResourcesButtonView::registration_ =
    platform::Reflect<SellAllResourcesButtonView>("SellAllResourcesButtonView").Base<brevix::ButtonView>().Register();

}  // namespace game
