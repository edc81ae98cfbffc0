#include "platform/ui/CanvasLayout.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

void UpdateCanvasLayout(Engine& engine) {
  const ScreenState& screen = engine.Screen();
  const Vec2 screenSize(static_cast<float>(screen.width), static_cast<float>(screen.height));
  for (Canvas* canvas : Canvas::SortingCanvases(engine)) {
    if (!canvas->IsRootCanvas()) continue;
    if (canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay) canvas->FitToScreen(screenSize);
    if (RectTransform* rect = canvas->Rect()) rect->ApplyLayoutInChildren();
  }
}

}  // namespace platform::ui
