#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/MathTypes.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/RectAlignment.h"

namespace platform::ui {

class RectTransform;

enum class LayoutAxis { Horizontal, Vertical };

// Lines up the active children of its object one after another, so a child
// that is hidden leaves no gap. It drives the children's anchors and position
// (and, with `stretchChildren`, their size across the line); the children keep
// their own size along the line. The layout pass arranges every frame.
class LayoutGroup : public Behaviour {
 public:
  // Left, right, top, bottom, in the group's units.
  [[nodiscard]] Vec4 Padding() const { return padding_; }
  void SetPadding(Vec4 padding) {
    padding_ = padding;
    MarkLayoutChanged();
  }
  [[nodiscard]] float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) {
    spacing_ = spacing;
    MarkLayoutChanged();
  }
  [[nodiscard]] RectAlignment GetChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(RectAlignment alignment) {
    childAlignment_ = alignment;
    MarkLayoutChanged();
  }
  [[nodiscard]] bool StretchChildren() const { return stretchChildren_; }
  void SetStretchChildren(bool value) {
    stretchChildren_ = value;
    MarkLayoutChanged();
  }

  [[nodiscard]] virtual LayoutAxis Axis() const = 0;
  // Places the children now.
  void Arrange() const;

 private:
  Vec4 padding_{0.0f};
  float spacing_ = 0.0f;
  RectAlignment childAlignment_ = RectAlignment::UpperLeft;
  bool stretchChildren_ = false;
  // Kept between arrangements so a steady frame allocates nothing.
  mutable std::vector<RectTransform*> arranged_;
  mutable std::vector<Vec2> sizes_;

  static const Registered registration_;
};

// Children from top to bottom.
class VerticalLayoutGroup final : public LayoutGroup {
 public:
  [[nodiscard]] LayoutAxis Axis() const override { return LayoutAxis::Vertical; }

 private:
  static const Registered registration_;
};

// Children from left to right.
class HorizontalLayoutGroup final : public LayoutGroup {
 public:
  [[nodiscard]] LayoutAxis Axis() const override { return LayoutAxis::Horizontal; }

 private:
  static const Registered registration_;
};

}  // namespace platform::ui
