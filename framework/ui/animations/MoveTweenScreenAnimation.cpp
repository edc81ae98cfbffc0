/*
 * Makes the single local move tween, which the base's DoAction then configures and waits on.
 */
#include "framework/ui/animations/MoveTweenScreenAnimation.h"

#include "framework/ui/animations/ScreenAnimationTime.h"
#include "platform/tween/Tweens.h"

namespace brevix {

const platform::Registered MoveTweenScreenAnimation::registration_ =
    platform::Reflect<MoveTweenScreenAnimation>("MoveTweenScreenAnimation")
        .Base<TweenScreenAnimation>()
        .Field("endValue", &MoveTweenScreenAnimation::endValue)
        .Field("rectTransform", &MoveTweenScreenAnimation::rectTransform)
        .Register();

std::vector<platform::Tween> MoveTweenScreenAnimation::MakeTweens(platform::Tweens& tweens,
                                                                  platform::ui::CanvasGroup* canvasGroup) {
  // May fill `rectTransform` from the canvas group, so later runs find it already set.
  platform::ui::RectTransform* target = ScreenAnimationTarget(rectTransform, canvasGroup);
  // An empty list makes DoAction finish before it touches the tweens of earlier runs.
  if (target == nullptr) return {};
  return {tweens.LocalMove(target->GetTransform(), endValue, time).SetSnapping(false)};
}

}  // namespace brevix
