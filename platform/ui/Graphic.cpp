/*
 * Registers the colour and hit-test fields, and looks up the sibling rectangle, the canvas and the
 * final draw colour afresh on each call, keeping no cached result.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

const Registered Graphic::registration_ = Reflect<Graphic>("Graphic")
                                              .Base<Behaviour>()
                                              .Field("color", &Graphic::color_)
                                              .Field("raycastTarget", &Graphic::raycastTarget_)
                                              .Register();

RectTransform* Graphic::Rect() const { return HasOwner() ? GetGameObject().GetBehaviour<RectTransform>() : nullptr; }

Canvas* Graphic::GetCanvas() const { return HasOwner() ? Canvas::Of(GetGameObject()) : nullptr; }

Vec4 Graphic::DrawColor() const {
  // Canvas groups fade alpha only: a colour alpha of 0.8, a tint alpha of 0.5 and a group alpha of
  // 0.5 draw at 0.2.
  Vec4 color = color_ * tint_;
  if (HasOwner()) color.a *= CanvasGroup::Resolve(GetGameObject()).alpha;
  return color;
}

}  // namespace platform::ui
