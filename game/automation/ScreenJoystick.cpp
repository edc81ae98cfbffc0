/*
 * Finds a joystick in the loaded scenes that can take a finger, and works out the screen points at
 * which to press and push it. The point functions use the view's rectangle, canvas and background
 * unchecked, so they need a view that has passed the readiness test.
 */
#include "game/automation/ScreenJoystick.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace game {

bool IsJoystickReady(const JoystickView& view) {
  return view.HasStarted() && view.IsActiveAndEnabled() && view.background &&
         view.GetGameObject().GetBehaviour<platform::ui::RectTransform>() != nullptr &&
         platform::ui::Canvas::Of(view.GetGameObject()) != nullptr;
}

// Returns the first ready view in scene and root order, or null when there is none.
JoystickView* FindReadyJoystick(const platform::Engine& engine) {
  for (const platform::Scene* scene : engine.LoadedScenes()) {
    for (const platform::GameObject* root : scene->RootObjects()) {
      for (JoystickView* view : root->GetBehavioursInChildren<JoystickView>()) {
        if (IsJoystickReady(*view)) return view;
      }
    }
  }
  return nullptr;
}

platform::Vec2 JoystickPressPoint(const JoystickView& view) {
  return view.GetGameObject().GetBehaviour<platform::ui::RectTransform>()->WorldRect().Center();
}

platform::Vec2 JoystickPushPoint(const JoystickView& view, platform::Vec2 push) {
  const platform::ui::RectTransform& base = *view.background;
  const float scale = platform::ui::Canvas::Of(view.GetGameObject())->ScaleFactor();
  // A push of length 1 reaches the base's edge: with a base 200 wide and a scale of 1.5, (1, 0)
  // lands 150 pixels to the right of its position.
  return platform::Vec2(base.GetTransform().Position()) + push * base.Size() * 0.5f * scale;
}

}  // namespace game
