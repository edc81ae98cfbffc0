/*
 * Paints canvas elements into an ImGui draw list. Paint takes canvases and their elements in the
 * order given, so later ones cover earlier ones; Place turns an element's corners into ImGui
 * points with y down, and PaintImage or PaintText then emits the geometry. Images are built in the
 * element's unit square and mapped through the placed corners, so they follow rotation and
 * perspective size, while text is laid out upright in the box around those corners. Textures and
 * fonts come from the two caches handed to the constructor.
 */
#include "platform/render/gl/CanvasPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <vector>

#include "platform/render/gl/ImageGeometry.h"

namespace platform::gl {

namespace {

ImVec2 ToIm(Vec2 point) { return {point.x, point.y}; }

ImU32 ToImColor(Vec4 color) {
  const Vec4 c = glm::clamp(color, Vec4(0.0f), Vec4(1.0f));
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// A point of the element's unit square (origin bottom-left) on screen.
Vec2 OnScreen(const std::array<Vec2, 4>& corners, Vec2 local) {
  // Corner 0 is bottom-left, 1 top-left and 3 bottom-right. Corner 2 is not read, so the result is
  // a parallelogram spanned by the two edges that meet at corner 0.
  return corners[0] + local.x * (corners[3] - corners[0]) + local.y * (corners[1] - corners[0]);
}

// Texture coordinates of a point of the picture's shown part: pictures count
// rows from the bottom, textures from the top.
ImVec2 TextureAt(Vec4 uvRect, Vec2 local) {
  // With uvRect (0.5, 0, 0.5, 1), the right half of a picture, local (0, 0) gives (0.5, 1) and
  // local (1, 1) gives (1, 0).
  return {uvRect.x + local.x * uvRect.z, 1.0f - (uvRect.y + local.y * uvRect.w)};
}

// The part of the unit square a picture covers, which is the whole square unless its aspect is
// preserved.
struct Box {
  Vec2 min{0.0f};
  Vec2 max{1.0f};
  [[nodiscard]] Vec2 At(Vec2 unit) const { return min + unit * (max - min); }
};

void EmitFan(ImDrawList& list, const std::array<Vec2, 4>& corners, const std::vector<Vec2>& fan, const Box& box,
             Vec4 uvRect, ImU32 color) {
  if (fan.size() < 3) return;
  const int vertices = static_cast<int>(fan.size());
  // An outline of n points makes n - 2 triangles, so 4 points reserve 6 indices and 4 vertices.
  // The writes below must match these counts exactly.
  list.PrimReserve((vertices - 2) * 3, vertices);
  // This has to be read after PrimReserve, which may begin a new vertex range and reset the index,
  // and before PrimWriteVtx, which advances it.
  const auto first = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
  for (const Vec2 unit : fan) {
    const Vec2 local = box.At(unit);
    list.PrimWriteVtx(ToIm(OnScreen(corners, local)), TextureAt(uvRect, local), color);
  }
  // The triangles all start from the first point, so the outline must be fully visible from there.
  for (int i = 1; i + 1 < vertices; ++i) {
    list.PrimWriteIdx(first);
    list.PrimWriteIdx(static_cast<ImDrawIdx>(first + i));
    list.PrimWriteIdx(static_cast<ImDrawIdx>(first + i + 1));
  }
}

// A quad from `from` to `to` in the unit square showing the picture between `uvFrom` and `uvTo`.
void EmitQuad(ImDrawList& list, const std::array<Vec2, 4>& corners, Vec2 from, Vec2 to, Vec2 uvFrom, Vec2 uvTo,
              Vec4 uvRect, ImU32 color) {
  // Borders of zero width or height produce such empty cells in a sliced image.
  if (to.x <= from.x || to.y <= from.y) return;
  list.PrimReserve(6, 4);
  const auto first = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
  const std::array<Vec2, 4> points{from, Vec2{from.x, to.y}, to, Vec2{to.x, from.y}};
  const std::array<Vec2, 4> uvs{uvFrom, Vec2{uvFrom.x, uvTo.y}, uvTo, Vec2{uvTo.x, uvFrom.y}};
  for (std::size_t i = 0; i < 4; ++i)
    list.PrimWriteVtx(ToIm(OnScreen(corners, points[i])), TextureAt(uvRect, uvs[i]), color);
  for (const int index : {0, 1, 2, 0, 2, 3}) list.PrimWriteIdx(static_cast<ImDrawIdx>(first + index));
}

// Advances past one UTF-8 character.
const char* NextCharacter(const char* at, const char* end) {
  // Continuation bytes have the form 10xxxxxx; a character encoded as C3 A9 is therefore passed in
  // one call.
  ++at;
  while (at < end && (static_cast<unsigned char>(*at) & 0xC0) == 0x80) ++at;
  return at;
}

struct TextLine {
  const char* begin;
  const char* end;
};

// The returned lines point into `text` and are valid only as long as it is. An empty line between
// two newlines is kept, but a newline at the very end adds none.
std::vector<TextLine> BreakLines(const ImFont& font, float size, std::string_view text, float wrapWidth) {
  std::vector<TextLine> lines;
  const char* cursor = text.data();
  const char* const end = text.data() + text.size();
  const float scale = size / font.FontSize;
  while (cursor < end) {
    const char* lineEnd = std::find(cursor, end, '\n');
    if (lineEnd == cursor) lines.push_back({cursor, cursor});
    while (cursor < lineEnd) {
      const char* split = wrapWidth > 0.0f ? font.CalcWordWrapPositionA(scale, cursor, lineEnd, wrapWidth) : lineEnd;
      // When not even one character fits the width, one is taken anyway; otherwise the loop would
      // not move forward.
      if (split <= cursor) split = NextCharacter(cursor, lineEnd);
      // Spaces at a break are dropped on both sides, so they neither shift a centred or
      // right-aligned line nor indent the next one.
      const char* trimmed = split;
      while (trimmed > cursor && trimmed[-1] == ' ') --trimmed;
      lines.push_back({cursor, trimmed});
      cursor = split;
      while (cursor < lineEnd && *cursor == ' ') ++cursor;
    }
    cursor = lineEnd < end ? lineEnd + 1 : end;
  }
  return lines;
}

}  // namespace

// Only pointers are kept, so the cache and the library must outlive the painter.
CanvasPainter::CanvasPainter(TextureCache& textures, FontLibrary& fonts) : textures_(&textures), fonts_(&fonts) {}

std::optional<CanvasPainter::Placed> CanvasPainter::Place(const ui::DrawElement& element, bool worldSpace,
                                                          const Camera* camera, CanvasTarget target) const {
  Placed placed;
  // Corners arrive in pixels from the bottom, and ImGui wants points from the top. On a target 600
  // pixels high with 2 pixels per point, y = 100 becomes (600 - 100) / 2 = 250.
  const float perPoint = target.pixelsPerPoint > 0.0f ? target.pixelsPerPoint : 1.0f;
  if (!worldSpace) {
    for (std::size_t i = 0; i < 4; ++i) {
      const Vec3 corner = element.corners[i];
      placed.corners[i] = Vec2(corner.x, target.pixels.y - corner.y) / perPoint;
    }
    placed.pointsPerUnit = 1.0f / perPoint;
    return placed;
  }
  if (camera == nullptr) return std::nullopt;
  for (std::size_t i = 0; i < 4; ++i) {
    const Vec3 screen = camera->WorldToScreenPoint(element.corners[i]);
    // One corner at or before the near plane drops the whole element, because nothing here clips
    // it and a point behind the camera has no usable projection.
    if (screen.z <= camera->NearClipPlane()) return std::nullopt;
    placed.corners[i] = Vec2(screen.x, target.pixels.y - screen.y) / perPoint;
  }
  const float worldHeight = glm::distance(element.corners[1], element.corners[0]);
  const float screenHeight = glm::distance(placed.corners[1], placed.corners[0]);
  // The left edge sets the text scale: 2 world units that cover 100 points give 50. An element
  // without height gives 0, and PaintText then skips it.
  placed.pointsPerUnit = worldHeight > 0.0f ? screenHeight / worldHeight : 0.0f;
  return placed;
}

void CanvasPainter::PaintImage(ImDrawList& list, const ui::DrawElement& element, const Placed& placed) {
  // An image without a sprite uses the white texture, so it shows as its plain colour.
  const LoadedTexture texture =
      element.sprite.empty() ? textures_->White() : textures_->Get(element.sprite, TextureWrap::Clamp);
  const ImU32 color = ToImColor(element.color);
  const Vec4 uvRect = element.uvRect;
  // The size in pixels of the part that uvRect shows, not of the whole texture.
  const Vec2 pictureSize = Vec2(texture.size) * Vec2(uvRect.z, uvRect.w);
  const float worldWidth = glm::distance(element.corners[3], element.corners[0]);
  const float worldHeight = glm::distance(element.corners[1], element.corners[0]);

  Box box;
  // Sliced images are left out because their middle is meant to stretch, and the height checks
  // keep both ratios from dividing by zero.
  if (element.preserveAspect && !element.sprite.empty() && element.imageType != ui::ImageType::Sliced &&
      worldHeight > 0.0f && pictureSize.y > 0.0f) {
    const auto fitted = PreserveAspectBox(worldWidth / worldHeight, pictureSize.x / pictureSize.y);
    box = {fitted[0], fitted[1]};
  }

  // The texture applies to what is emitted until the matching pop, so no case of the switch may
  // return early.
  list.PushTextureID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture.id)));
  switch (element.imageType) {
    case ui::ImageType::Simple:
      EmitFan(list, placed.corners, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, box, uvRect, color);
      break;
    case ui::ImageType::Filled:
      EmitFan(list, placed.corners,
              FillFan(element.fillMethod, element.fillOrigin, element.fillClockwise, element.fillAmount), box, uvRect,
              color);
      break;
    case ui::ImageType::Sliced: {
      // Borders are picture pixels; on the canvas one picture pixel is one reference pixel.
      const Vec4 border = element.border;
      // Stops are measured in the same units as the element's width and height; dividing by `size`
      // below turns them into unit-square positions.
      const auto xs = SliceStops(worldWidth, border.x * element.scale.x, border.z * element.scale.x);
      const auto ys = SliceStops(worldHeight, border.y * element.scale.y, border.w * element.scale.y);
      const Vec2 picture = glm::max(pictureSize, Vec2(1.0f));
      // A left border of 16 on a picture 64 wide ends at u = 0.25. The corners thus keep their
      // share of the picture however far the element is stretched.
      const std::array<float, 4> us{0.0f, border.x / picture.x, 1.0f - border.z / picture.x, 1.0f};
      const std::array<float, 4> vs{0.0f, border.y / picture.y, 1.0f - border.w / picture.y, 1.0f};
      const Vec2 size{std::max(worldWidth, 1e-6f), std::max(worldHeight, 1e-6f)};
      for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
          EmitQuad(list, placed.corners, Vec2(xs[column], ys[row]) / size, Vec2(xs[column + 1], ys[row + 1]) / size,
                   {us[column], vs[row]}, {us[column + 1], vs[row + 1]}, uvRect, color);
        }
      }
      break;
    }
  }
  list.PopTextureID();
}

void CanvasPainter::PaintText(ImDrawList& list, const ui::DrawElement& element, const Placed& placed,
                              float pixelsPerPoint) {
  // A font size of 20 at scale 1 with 0.5 points per unit gives 10 points. On a display with 2
  // pixels per point the face is requested at 20 pixels, so glyphs match the real resolution.
  const float size = element.fontSize * element.scale.y * placed.pointsPerUnit;
  if (size < 1.0f || element.text.empty()) return;
  ImFont* font = fonts_->Face(element.font, size * pixelsPerPoint);
  if (font == nullptr) return;

  // The box around all four corners replaces the element's own shape, so text of a rotated element
  // is positioned by it but not turned.
  Vec2 low = placed.corners[0];
  Vec2 high = placed.corners[0];
  for (const Vec2 corner : placed.corners) {
    low = glm::min(low, corner);
    high = glm::max(high, corner);
  }
  const float width = high.x - low.x;
  const std::vector<TextLine> lines = BreakLines(*font, size, element.text, element.wrapLines ? width : 0.0f);
  const float total = size * static_cast<float>(lines.size());
  const int vertical = ui::VerticalPart(element.alignment);
  const int horizontal = ui::HorizontalPart(element.alignment);
  // y grows downward, so low.y is the top edge. Two lines of 20 centred between 100 and 200 start
  // at (300 - 40) / 2 = 130.
  float y = vertical == 0 ? low.y : vertical == 1 ? (low.y + high.y - total) * 0.5f : high.y - total;
  const ImU32 color = ToImColor(element.color);
  for (const TextLine& line : lines) {
    const float lineWidth = font->CalcTextSizeA(size, FLT_MAX, 0.0f, line.begin, line.end).x;
    const float x = horizontal == 0   ? low.x
                    : horizontal == 1 ? (low.x + high.x - lineWidth) * 0.5f
                                      : high.x - lineWidth;
    // An empty line draws nothing but still moves y down by one line.
    if (line.end > line.begin) list.AddText(font, size, ImVec2(x, y), color, line.begin, line.end);
    y += size;
  }
}

void CanvasPainter::Paint(ImDrawList& list, std::span<const ui::DrawCanvas> canvases, const Camera* camera,
                          CanvasTarget target) {
  for (const ui::DrawCanvas& canvas : canvases) {
    const bool worldSpace = canvas.renderMode == ui::RenderMode::WorldSpace;
    for (const ui::DrawElement& element : canvas.elements) {
      const auto placed = Place(element, worldSpace, camera, target);
      // An element that cannot be placed is skipped on its own; the rest of its canvas is still
      // painted.
      if (!placed) continue;
      if (element.kind == ui::DrawKind::Image) {
        PaintImage(list, element, *placed);
      } else {
        PaintText(list, element, *placed, target.pixelsPerPoint);
      }
    }
  }
}

}  // namespace platform::gl
