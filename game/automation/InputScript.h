#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathTypes.h"

namespace game {

enum class InputStepKind {
  // Press the joystick, push it to `point` (a deflection, length at most 1) and hold it for `frames` frames.
  Joystick,
  // Press the pointer at the canvas position `point`.
  Press,
  // Move the pressed pointer to the canvas position `point` in `frames` even steps, one a frame.
  Drag,
  // Release the pointer, at the canvas position `point` when `hasPoint`, else where it is.
  Release,
  // Press at the canvas position `point` and release there one frame later.
  Tap,
  // Do nothing for `frames` frames.
  Wait,
};

// One line of an input script.
struct InputStep {
  InputStepKind kind = InputStepKind::Wait;
  platform::Vec2 point{0.0f};
  bool hasPoint = false;
  std::int64_t frames = 1;
  // Where the step is written, for messages.
  int line = 0;
};

// A person's input as steps played one after another, frame by frame
// (docs/input-script.md).
struct InputScript {
  // The file the steps come from, as messages name it.
  std::string name;
  std::vector<InputStep> steps;
};

// A script that cannot be read or that makes no sense; the message names the
// file and the line.
class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The steps of the script text `text`, read as the file `name`. Throws InputScriptError.
[[nodiscard]] InputScript ParseInputScript(std::string_view text, std::string name);
// The steps of the script file. Throws InputScriptError.
[[nodiscard]] InputScript ReadInputScript(const std::filesystem::path& file);

}  // namespace game
