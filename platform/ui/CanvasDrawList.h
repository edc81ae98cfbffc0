#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace platform {
class Engine;
}

namespace platform::ui {

class Graphic;

enum class DrawKind { Image, Text };

// One graphic to draw, resolved to world space. The views point into the
// graphic's own strings: read them in the frame they were collected.
// Sliders and toggles need nothing of their own: a slider anchors its fill
// and handle images at its value, a toggle enables its check image while on.
struct DrawElement {
  DrawKind kind = DrawKind::Image;
  const Graphic* graphic = nullptr;
  // Bottom-left, top-left, top-right, bottom-right in world space; on an
  // overlay canvas world space is screen pixels, bottom-left origin.
  std::array<Vec3, 4> corners{};
  // Bounds of the corners in x and y: the screen rectangle on an overlay canvas.
  Rect rect;
  // World units per reference pixel along the element's x and y: font sizes
  // and slice borders are multiplied by it.
  Vec2 scale{1.0f};
  // Colour times the control tint, alpha times the canvas groups' alpha.
  Vec4 color{1.0f};

  // Image
  std::string_view sprite;
  Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
  Vec4 border{0.0f};
  bool preserveAspect = false;
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1.0f;

  // Text
  std::string_view text;
  std::string_view font;
  float fontSize = 0.0f;  // reference pixels; times `scale.y` for world units
  RectAlignment alignment = RectAlignment::MiddleCenter;
  bool wrapLines = true;
};

struct DrawCanvas {
  const Canvas* canvas = nullptr;
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortOrder = 0;
  float scaleFactor = 1.0f;
  // Hierarchy order: later elements draw over earlier ones.
  std::vector<DrawElement> elements;
};

// Everything the canvases of the engine draw this frame, after bringing the
// layout up to date: canvases in draw order (world-space ones first, then
// overlays by sort order), each with its visible graphics in hierarchy order.
// Graphics that are inactive, disabled, fully transparent or without a
// RectTransform are left out.
[[nodiscard]] std::vector<DrawCanvas> CollectCanvasDrawList(Engine& engine);

// The graphics of one sorting canvas in hierarchy order, nested canvases that
// sort on their own excluded; the same walk the raycaster uses.
[[nodiscard]] std::vector<Graphic*> CanvasGraphics(const Canvas& canvas);
// The same into `graphics`, with `walk` as the walk's scratch list; both are
// replaced, and nothing is allocated once they have grown.
void CanvasGraphics(const Canvas& canvas, std::vector<Graphic*>& graphics, std::vector<const GameObject*>& walk);

}  // namespace platform::ui
