#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"

namespace platform::ui {

class Canvas;
class RectTransform;

// Something drawn on a canvas and, when `raycastTarget`, hit by the pointer
// inside its rectangle. Needs a RectTransform on its object.
class Graphic : public Behaviour {
 public:
  Graphic() = default;

  // Red, green, blue, alpha, each in [0, 1].
  [[nodiscard]] Vec4 Color() const { return color_; }
  void SetColor(Vec4 color) { color_ = color; }
  [[nodiscard]] float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  [[nodiscard]] bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  // Multiplies the colour when drawn; controls set it for their pressed and disabled looks.
  [[nodiscard]] Vec4 Tint() const { return tint_; }
  void SetTint(Vec4 tint) { tint_ = tint; }

  [[nodiscard]] RectTransform* Rect() const;
  [[nodiscard]] Canvas* GetCanvas() const;
  // Colour times tint, its alpha times the alpha of the canvas groups above.
  [[nodiscard]] Vec4 DrawColor() const;

 private:
  Vec4 color_{1.0f, 1.0f, 1.0f, 1.0f};
  bool raycastTarget_ = true;
  Vec4 tint_{1.0f, 1.0f, 1.0f, 1.0f};

  static const Registered registration_;
};

}  // namespace platform::ui
