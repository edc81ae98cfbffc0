/*
 * Builds the alpha tweens of a fade, which the base's DoAction then configures, lists and waits
 * on.
 */
#include "framework/ui/animations/FadeTweenScreenAnimation.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace brevix {

const platform::Registered FadeTweenScreenAnimation::registration_ =
    platform::Reflect<FadeTweenScreenAnimation>("FadeTweenScreenAnimation")
        .Base<TweenScreenAnimation>()
        .Field("endValue", &FadeTweenScreenAnimation::endValue)
        .Field("images", &FadeTweenScreenAnimation::images)
        .Register();

std::vector<platform::Tween> FadeTweenScreenAnimation::MakeTweens(platform::Tweens& tweens,
                                                                  platform::ui::CanvasGroup* canvasGroup) {
  std::vector<platform::Tween> made;
  // The size of the list decides, not whether its images still exist: if they are all gone the
  // group is left alone and the empty result ends the run at once.
  if (images.empty()) {
    if (canvasGroup != nullptr) {
      made.push_back(tweens.To(*canvasGroup, &platform::ui::CanvasGroup::Alpha, &platform::ui::CanvasGroup::SetAlpha,
                               endValue, time));
    }
    return made;
  }
  for (const auto& image : images) {
    // References to images that are gone give no tween, so three entries with one gone make two
    // tweens.
    if (platform::ui::Graphic* graphic = image.Get()) {
      made.push_back(
          tweens.To(*graphic, &platform::ui::Graphic::Alpha, &platform::ui::Graphic::SetAlpha, endValue, time));
    }
  }
  return made;
}

}  // namespace brevix
