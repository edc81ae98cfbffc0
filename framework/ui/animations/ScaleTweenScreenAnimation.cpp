/*
 * Makes the single scale tween, which the base's DoAction then configures and waits on.
 */
#include "framework/ui/animations/ScaleTweenScreenAnimation.h"

#include "framework/ui/animations/ScreenAnimationTime.h"
#include "platform/tween/Tweens.h"

namespace brevix {

const platform::Registered ScaleTweenScreenAnimation::registration_ =
    platform::Reflect<ScaleTweenScreenAnimation>("ScaleTweenScreenAnimation")
        .Base<TweenScreenAnimation>()
        .Field("endValue", &ScaleTweenScreenAnimation::endValue)
        .Field("rectTransform", &ScaleTweenScreenAnimation::rectTransform)
        .Register();

std::vector<platform::Tween> ScaleTweenScreenAnimation::MakeTweens(platform::Tweens& tweens,
                                                                   platform::ui::CanvasGroup* canvasGroup) {
  // The lookup may store the canvas group's rectangle in `rectTransform`, where later runs find
  // it.
  platform::ui::RectTransform* target = ScreenAnimationTarget(rectTransform, canvasGroup);
  // With no rectangle the empty list ends the run at once, without a completion to wait for.
  if (target == nullptr) return {};
  return {tweens.Scale(target->GetTransform(), endValue, time)};
}

}  // namespace brevix
