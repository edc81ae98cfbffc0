#pragma once

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/RectAlignment.h"

namespace platform::ui {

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
  [[nodiscard]] RectAlignment Alignment() const { return alignment_; }
  void SetAlignment(RectAlignment alignment) { alignment_ = alignment; }
  // Breaks lines at the rectangle's width; otherwise lines overflow it.
  [[nodiscard]] bool WrapLines() const { return wrapLines_; }
  void SetWrapLines(bool value) { wrapLines_ = value; }

 private:
  std::string text_;
  std::string font_;
  float fontSize_ = 36.0f;
  RectAlignment alignment_ = RectAlignment::MiddleCenter;
  bool wrapLines_ = true;

  static const Registered registration_;
};

}  // namespace platform::ui
