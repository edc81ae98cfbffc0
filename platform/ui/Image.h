#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Graphic.h"

namespace platform::ui {

enum class ImageType : std::int32_t {
  Simple = 0,  // the sprite stretched over the rectangle
  Sliced = 1,  // nine-slice: `border` pixels at each edge keep their size
  Filled = 2,  // only the `fillAmount` part of the sprite, cut by `fillMethod`
};

enum class FillMethod : std::int32_t {
  Horizontal = 0,
  Vertical = 1,
  Radial90 = 2,
  Radial180 = 3,
  Radial360 = 4,
};

// Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial90: the corner 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
// Radial180: the edge 0 bottom, 1 left, 2 top, 3 right.
// Radial360: the direction 0 bottom, 1 right, 2 top, 3 left.
using FillOrigin = std::int32_t;

// A sprite (or a plain coloured rectangle when it has none) on a canvas.
class Image : public Graphic {
 public:
  Image() = default;

  // Path of the sprite's picture under assets/, empty for a plain rectangle.
  [[nodiscard]] const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  // Part of the picture shown: x, y, width, height in [0, 1], origin bottom-left.
  [[nodiscard]] Vec4 UvRect() const { return uvRect_; }
  void SetUvRect(Vec4 uvRect) { uvRect_ = uvRect; }
  // Nine-slice borders in the picture's pixels (drawn one reference pixel per
  // picture pixel): left, bottom, right, top.
  [[nodiscard]] Vec4 Border() const { return border_; }
  void SetBorder(Vec4 border) { border_ = border; }
  [[nodiscard]] bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool value) { preserveAspect_ = value; }

  [[nodiscard]] ImageType Type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  [[nodiscard]] FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  [[nodiscard]] FillOrigin GetFillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
  [[nodiscard]] bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool value) { fillClockwise_ = value; }
  // In [0, 1]; a value outside is clamped, a NaN reads as 0.
  [[nodiscard]] float FillAmount() const;
  void SetFillAmount(float amount);

 private:
  std::string sprite_;
  Vec4 uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
  Vec4 border_{0.0f};
  bool preserveAspect_ = false;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  FillOrigin fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1.0f;

  static const Registered registration_;
};

}  // namespace platform::ui
