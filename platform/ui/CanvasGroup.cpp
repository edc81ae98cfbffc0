/*
 * Combines the canvas groups on an object and its ancestors into one alpha and two flags, walking
 * up the parents anew on each call so that a changed group or hierarchy shows in the next result.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace platform::ui {

const Registered CanvasGroup::registration_ = Reflect<CanvasGroup>("CanvasGroup")
                                                  .Base<Behaviour>()
                                                  .Field("alpha", &CanvasGroup::alpha_)
                                                  .Field("interactable", &CanvasGroup::interactable_)
                                                  .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
                                                  .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_)
                                                  .Register();

// NaN is handled apart because std::clamp would let it through.
void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f); }

CanvasGroupState CanvasGroup::Resolve(const GameObject& object) {
  CanvasGroupState state;
  for (const GameObject* node = &object; node != nullptr; node = node->Parent()) {
    bool stop = false;
    for (const auto& behaviour : node->Behaviours()) {
      const auto* group = dynamic_cast<const CanvasGroup*>(behaviour.get());
      if (group == nullptr || !group->Enabled()) continue;
      // Authored alphas bypass the setter's clamp; clamp here so a bad file cannot brighten a subtree.
      state.alpha *= std::isnan(group->alpha_) ? 0.0f : std::clamp(group->alpha_, 0.0f, 1.0f);
      state.interactable = state.interactable && group->interactable_;
      state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts_;
      // Only noted here, so that other groups on the same object still count before the walk ends.
      // With alpha 0.5 on the object, 0.5 on a parent that ignores its parents and 0 above that,
      // the result is 0.25.
      stop = stop || group->ignoreParentGroups_;
    }
    if (stop) break;
  }
  return state;
}

}  // namespace platform::ui
