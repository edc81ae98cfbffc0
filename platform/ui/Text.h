#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Graphic.h"

namespace platform::ui {

// Where the lines sit in the rectangle: vertical part first, then horizontal.
enum class TextAlignment : std::int32_t {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

// 0 left, 1 centre, 2 right.
[[nodiscard]] constexpr int HorizontalPart(TextAlignment alignment) { return static_cast<int>(alignment) % 3; }
// 0 upper, 1 middle, 2 lower.
[[nodiscard]] constexpr int VerticalPart(TextAlignment alignment) { return static_cast<int>(alignment) / 3; }

// A UTF-8 label on a canvas.
class Text : public Graphic {
 public:
  Text() = default;

  [[nodiscard]] const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // Path of a font under assets/, empty for the default font.
  [[nodiscard]] const std::string& Font() const { return font_; }
  void SetFont(std::string font) { font_ = std::move(font); }
  // Line height in the canvas's reference pixels.
  [[nodiscard]] float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  [[nodiscard]] TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
  // Breaks lines at the rectangle's width; otherwise lines overflow it.
  [[nodiscard]] bool WrapLines() const { return wrapLines_; }
  void SetWrapLines(bool value) { wrapLines_ = value; }

 private:
  std::string text_;
  std::string font_;
  float fontSize_ = 36.0f;
  TextAlignment alignment_ = TextAlignment::MiddleCenter;
  bool wrapLines_ = true;

  static const Registered registration_;
};

}  // namespace platform::ui
