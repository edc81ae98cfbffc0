/*
 * Flattens each sorting canvas of an engine into a list of elements with world-space geometry,
 * colour and image or text data. Layout is brought up to date first, then the canvases are taken
 * in draw order and each one's object tree is walked for its graphics. A nested canvas that
 * overrides sorting is cut out of that walk and gets a list of its own. The result holds pointers
 * and string views into live objects, so it must not outlive them.
 */
#include "platform/ui/CanvasDrawList.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

namespace {

// A canvas below `root` that sorts on its own draws apart, with its subtree.
bool StartsOwnSortingCanvas(const GameObject& node, const GameObject& root) {
  // The walk starts at the root, which may itself override sorting; without this exception its
  // list would come out empty.
  if (&node == &root) return false;
  for (const auto& behaviour : node.Behaviours()) {
    const auto* canvas = dynamic_cast<const Canvas*>(behaviour.get());
    if (canvas != nullptr && canvas->Enabled() && canvas->OverrideSorting()) return true;
  }
  return false;
}

DrawElement MakeElement(const Graphic& graphic, const RectTransform& rect) {
  DrawElement element;
  element.graphic = &graphic;
  element.corners = rect.WorldCorners();
  element.rect = rect.WorldRect();
  const Mat4 toWorld = rect.GetTransform().LocalToWorldMatrix();
  // The lengths of the first two matrix columns are the scales along x and y, and rotation does
  // not change them: a quarter turn at scale 2 makes the first column (0, 2, 0), whose length is
  // still 2.
  element.scale = Vec2(glm::length(Vec3(toWorld[0])), glm::length(Vec3(toWorld[1])));
  element.color = graphic.DrawColor();
  if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
    element.kind = DrawKind::Image;
    element.sprite = image->Sprite();
    element.uvRect = image->UvRect();
    element.border = image->Border();
    element.preserveAspect = image->PreserveAspect();
    element.imageType = image->Type();
    element.fillMethod = image->GetFillMethod();
    element.fillOrigin = image->GetFillOrigin();
    element.fillClockwise = image->FillClockwise();
    element.fillAmount = image->FillAmount();
  } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
    element.kind = DrawKind::Text;
    element.text = text->GetText();
    element.font = text->Font();
    element.fontSize = text->FontSize();
    element.alignment = text->Alignment();
    element.wrapLines = text->WrapLines();
  }
  return element;
}

}  // namespace

std::vector<Graphic*> CanvasGraphics(const Canvas& canvas) {
  std::vector<Graphic*> graphics;
  std::vector<const GameObject*> walk;
  CanvasGraphics(canvas, graphics, walk);
  return graphics;
}

void CanvasGraphics(const Canvas& canvas, std::vector<Graphic*>& graphics, std::vector<const GameObject*>& walk) {
  graphics.clear();
  walk.clear();
  if (!canvas.HasOwner()) return;
  const GameObject& root = canvas.GetGameObject();
  walk.push_back(&root);
  while (!walk.empty()) {
    const GameObject* node = walk.back();
    walk.pop_back();
    // Children are pushed only further down, so skipping a node here leaves out its whole subtree.
    if (!node->ActiveInHierarchy() || StartsOwnSortingCanvas(*node, root)) continue;
    for (const auto& behaviour : node->Behaviours()) {
      auto* graphic = dynamic_cast<Graphic*>(behaviour.get());
      if (graphic != nullptr && graphic->IsActiveAndEnabled()) graphics.push_back(graphic);
    }
    // Pushed last to first because the list is popped from its end: with children A and B, A comes
    // off first and its whole subtree is done before B.
    for (auto it = node->Children().rbegin(); it != node->Children().rend(); ++it) walk.push_back(*it);
  }
}

std::vector<DrawCanvas> CollectCanvasDrawList(Engine& engine) {
  UpdateCanvasLayout(engine);
  std::vector<DrawCanvas> canvases;
  for (Canvas* canvas : Canvas::SortingCanvases(engine)) {
    DrawCanvas drawn;
    drawn.canvas = canvas;
    drawn.renderMode = canvas->GetRenderMode();
    drawn.sortOrder = canvas->SortOrder();
    drawn.scaleFactor = canvas->ScaleFactor();
    for (const Graphic* graphic : CanvasGraphics(*canvas)) {
      const bool drawable =
          dynamic_cast<const Image*>(graphic) != nullptr || dynamic_cast<const Text*>(graphic) != nullptr;
      const RectTransform* rect = graphic->Rect();
      if (!drawable || rect == nullptr) continue;
      DrawElement element = MakeElement(*graphic, *rect);
      if (element.color.a <= 0.0f) continue;
      drawn.elements.push_back(std::move(element));
    }
    // Appended even without elements, so the result has one entry for each sorting canvas.
    canvases.push_back(std::move(drawn));
  }
  return canvases;
}

}  // namespace platform::ui
