/*
 * Switches a canvas group between shown and hidden by setting opacity, interactability and raycast
 * blocking together, so that the three agree after each call.
 */
#include "framework/ui/views/CanvasGroupVisibility.h"

#include "platform/ui/CanvasGroup.h"

namespace brevix {

void ShowCanvasGroup(platform::ui::CanvasGroup& group) {
  group.SetAlpha(1.0f);
  group.SetInteractable(true);
  group.SetBlocksRaycasts(true);
}

void HideCanvasGroup(platform::ui::CanvasGroup& group) {
  group.SetAlpha(0.0f);
  group.SetInteractable(false);
  group.SetBlocksRaycasts(false);
}

void SetCanvasGroupVisible(platform::ui::CanvasGroup& group, bool visible) {
  if (visible) {
    ShowCanvasGroup(group);
  } else {
    HideCanvasGroup(group);
  }
}

}  // namespace brevix
