/*
 * Registers the button view for reflection with brevix::ButtonView as its base, adding no fields.
 */
#include "game/ui/SellResourceButtonView.h"

namespace game {

const platform::Registered SellResourceButtonView::registration_ =
    platform::Reflect<SellResourceButtonView>("SellResourceButtonView").Base<brevix::ButtonView>().Register();

}  // namespace game
