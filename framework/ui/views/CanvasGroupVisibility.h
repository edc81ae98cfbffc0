#pragma once

namespace platform::ui {
class CanvasGroup;
}

namespace brevix {

// Fully visible and usable: opacity 1, interactable, blocks pointer input.
void ShowCanvasGroup(platform::ui::CanvasGroup& group);
// Invisible and out of the way: opacity 0, not interactable, lets pointer input through.
void HideCanvasGroup(platform::ui::CanvasGroup& group);
// One of the two.
void SetCanvasGroupVisible(platform::ui::CanvasGroup& group, bool visible);

}  // namespace brevix
