/*
 * Registers the picture and fill settings by name, and passes the fill amount through one shared
 * clamp both when it is stored and when it is read.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

const Registered Image::registration_ = Reflect<Image>("Image")
                                            .Base<Graphic>()
                                            .Field("sprite", &Image::sprite_)
                                            .Field("uvRect", &Image::uvRect_)
                                            .Field("border", &Image::border_)
                                            .Field("preserveAspect", &Image::preserveAspect_)
                                            .Field("type", &Image::type_)
                                            .Field("fillMethod", &Image::fillMethod_)
                                            .Field("fillOrigin", &Image::fillOrigin_)
                                            .Field("fillClockwise", &Image::fillClockwise_)
                                            .Field("fillAmount", &Image::fillAmount_)
                                            .Register();

namespace {

// NaN needs its own test: comparisons with it are false, so std::clamp would hand it back
// unchanged. An amount of 1.5 becomes 1, -0.2 becomes 0 and NaN becomes 0.
float ClampFill(float amount) { return std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

}  // namespace

// Authored amounts bypass the setter, so the getter clamps as well.
float Image::FillAmount() const { return ClampFill(fillAmount_); }

void Image::SetFillAmount(float amount) { fillAmount_ = ClampFill(amount); }

}  // namespace platform::ui
