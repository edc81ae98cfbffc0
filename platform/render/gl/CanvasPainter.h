#pragma once

#include <array>
#include <optional>
#include <span>

#include "platform/render/Camera.h"
#include "platform/render/gl/FontLibrary.h"
#include "platform/render/gl/TextureCache.h"
#include "platform/ui/CanvasDrawList.h"

struct ImDrawList;

namespace platform::gl {

// Where the canvas goes on screen: `pixels` is the drawable size; Dear
// ImGui's coordinates are those pixels divided by `pixelsPerPoint`, origin
// top-left.
struct CanvasTarget {
  Vec2 pixels{540.0f, 960.0f};
  float pixelsPerPoint = 1.0f;
};

// Turns the canvas draw list into Dear ImGui draw commands: images (plain,
// nine-sliced or filled, tinted) and text labels. Elements of world-space
// canvases are projected through the camera; without one they are skipped.
class CanvasPainter {
 public:
  CanvasPainter(TextureCache& textures, FontLibrary& fonts);

  void Paint(ImDrawList& list, std::span<const ui::DrawCanvas> canvases, const Camera* camera, CanvasTarget target);

 private:
  // The element's corners (bottom-left, top-left, top-right, bottom-right) in
  // ImGui coordinates, and how many of them one world unit of its height spans.
  struct Placed {
    std::array<Vec2, 4> corners;
    float pointsPerUnit = 1.0f;
  };

  [[nodiscard]] std::optional<Placed> Place(const ui::DrawElement& element, bool worldSpace, const Camera* camera,
                                            CanvasTarget target) const;
  void PaintImage(ImDrawList& list, const ui::DrawElement& element, const Placed& placed);
  void PaintText(ImDrawList& list, const ui::DrawElement& element, const Placed& placed, float pixelsPerPoint);

  TextureCache* textures_;
  FontLibrary* fonts_;
};

}  // namespace platform::gl
