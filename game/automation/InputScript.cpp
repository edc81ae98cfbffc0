/*
 * Turns the text of an input script into a list of checked steps. Each row is cut at its comment,
 * split into words, matched to a form in a table, converted to numbers and then held against the
 * pointer state left by the rows above it. The first row that breaks a rule throws with the
 * script's name and line, so a caller gets either the whole script or an exception. Reading from a
 * file loads all of it and goes through the same parser.
 */
#include "game/automation/InputScript.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace game {

namespace {

// One row of the step grammar; ReadStep checks a line against it before converting any value.
struct StepForm {
  std::string_view name;
  InputStepKind kind;
  // The argument lists the step accepts, as shown in messages ("X Y FRAMES").
  std::string_view usage;
  // Both counts leave out the step's own name.
  std::size_t minArguments;
  std::size_t maxArguments;
};

// A range cannot say "none or two", so ReadStep refuses a release with one value itself. The names
// are also spelled out in FormOf's message, which must change along with this table.
constexpr std::array<StepForm, 6> kForms{{
    {"joystick", InputStepKind::Joystick, "X Y FRAMES", 3, 3},
    {"press", InputStepKind::Press, "X Y", 2, 2},
    {"drag", InputStepKind::Drag, "X Y [FRAMES]", 2, 3},
    {"release", InputStepKind::Release, "[X Y]", 0, 2},
    {"tap", InputStepKind::Tap, "X Y", 2, 2},
    {"wait", InputStepKind::Wait, "FRAMES", 1, 1},
}};

// A joystick's deflection may be a hair over 1 when written as rounded decimals (0.7071 0.7071).
constexpr float kDeflectionTolerance = 1e-3f;

// The words are views into the caller's text and hold only while that text lives. "tap 10 20 #
// buy" gives three words; a blank or comment-only row gives none.
std::vector<std::string_view> Words(std::string_view line) {
  if (const auto comment = line.find('#'); comment != std::string_view::npos) line = line.substr(0, comment);
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])) != 0) ++at;
    std::size_t end = at;
    while (end < line.size() && std::isspace(static_cast<unsigned char>(line[end])) == 0) ++end;
    // Spaces at the end of the row leave `end` equal to `at`, which would otherwise add an empty
    // word.
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Ties conversion errors to one row. It keeps a reference to the script's name, so it must not
// outlive that string.
class LineReader {
 public:
  LineReader(const std::string& name, int line) : name_(name), line_(line) {}

  [[noreturn]] void Fail(const std::string& message) const {
    throw InputScriptError(name_ + ":" + std::to_string(line_) + ": " + message);
  }

  // The whole word has to be consumed, so "12px" is refused. "inf" and "nan" do parse, which is
  // why the value must also be finite.
  [[nodiscard]] float Number(std::string_view what, std::string_view word) const {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
      Fail("expected a number for " + std::string(what) + ", got " + Quoted(word));
    }
    return value;
  }

  // "2.5" stops at the point and is refused. Zero must not pass: the player divides a drag by its
  // frames, and a wait of 0 would never match its frame counter.
  [[nodiscard]] std::int64_t Frames(std::string_view word) const {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < 1) {
      Fail("FRAMES must be a whole number of at least 1, got " + Quoted(word));
    }
    return value;
  }

 private:
  const std::string& name_;
  int line_;
};

const StepForm& FormOf(std::string_view word, const LineReader& reader) {
  for (const StepForm& form : kForms) {
    if (form.name == word) return form;
  }
  // Fail never returns, so no value is needed after it.
  reader.Fail("unknown step " + Quoted(word) + "; expected joystick, press, drag, release, tap or wait");
}

// Needs at least one word; the parser skips empty rows before calling it.
InputStep ReadStep(const std::vector<std::string_view>& words, const LineReader& reader, int line) {
  const StepForm& form = FormOf(words.front(), reader);
  const std::size_t count = words.size() - 1;
  if (count < form.minArguments || count > form.maxArguments || (form.kind == InputStepKind::Release && count == 1)) {
    reader.Fail(std::string(form.name) + " takes " + std::string(form.usage) + ", got " + std::to_string(count) +
                (count == 1 ? " value" : " values"));
  }
  InputStep step;
  step.kind = form.kind;
  step.line = line;
  // A wait's single value is a frame count, so it leaves before the words are read as X and Y.
  if (form.kind == InputStepKind::Wait) {
    step.frames = reader.Frames(words[1]);
    return step;
  }
  if (count >= 2) {
    step.point = {reader.Number("X", words[1]), reader.Number("Y", words[2])};
    step.hasPoint = true;
  }
  // Only joystick and drag accept a third value. A drag without it keeps the default of 1 and
  // arrives in a single frame.
  if (count == 3) step.frames = reader.Frames(words[3]);
  if (form.kind == InputStepKind::Joystick) {
    const float length = std::sqrt(step.point.x * step.point.x + step.point.y * step.point.y);
    // For example, 0.8 0.8 has a length of about 1.13 and is refused.
    if (length > 1.0f + kDeflectionTolerance) {
      std::ostringstream text;
      text << "the joystick deflection (" << step.point.x << ", " << step.point.y << ") is longer than 1";
      reader.Fail(text.str());
    }
  }
  return step;
}

// A script whose pointer steps contradict each other is refused before it
// plays: the person it stands for has one finger on the screen.
// `pressedAt` is the line of the press that holds the pointer down, 0 while it is up.
void CheckPointerState(const InputStep& step, int& pressedAt, const LineReader& reader) {
  const char* name = nullptr;
  switch (step.kind) {
    case InputStepKind::Joystick: name = "joystick"; break;
    case InputStepKind::Press: name = "press"; break;
    case InputStepKind::Tap: name = "tap"; break;
    case InputStepKind::Drag:
    case InputStepKind::Release:
      if (pressedAt == 0) {
        reader.Fail(std::string(step.kind == InputStepKind::Drag ? "drag" : "release") +
                    " with the pointer not pressed; press it first");
      }
      if (step.kind == InputStepKind::Release) pressedAt = 0;
      return;
    case InputStepKind::Wait: return;
  }
  // Joystick and tap lift the pointer themselves, so only an earlier press can still be holding it
  // here.
  if (pressedAt != 0) {
    reader.Fail(std::string(name) + " while the pointer is still pressed (since line " + std::to_string(pressedAt) +
                "); release it first");
  }
  if (step.kind == InputStepKind::Press) pressedAt = step.line;
}

}  // namespace

InputScript ParseInputScript(std::string_view text, std::string name) {
  InputScript script;
  script.name = std::move(name);
  int pressedAt = 0;
  int line = 0;
  while (!text.empty()) {
    // Blank and comment rows count too, so messages give the line as an editor shows it.
    ++line;
    const auto end = text.find('\n');
    const std::string_view row = text.substr(0, end);
    // Without a newline the rest of the text was the last row, and emptying it ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const std::vector<std::string_view> words = Words(row);
    if (words.empty()) continue;
    const LineReader reader(script.name, line);
    InputStep step = ReadStep(words, reader, line);
    CheckPointerState(step, pressedAt, reader);
    script.steps.push_back(step);
  }
  return script;
}

InputScript ReadInputScript(const std::filesystem::path& file) {
  std::error_code error;
  // On some systems a folder opens as a stream and fails only when read, so it is ruled out first.
  // The error code keeps a failed check from throwing; the open below then decides.
  if (std::filesystem::is_directory(file, error)) {
    throw InputScriptError("cannot read the input script " + file.string() + ": it is a folder");
  }
  // Binary mode leaves carriage returns in the text; Words drops them as white space.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    const std::string reason = std::filesystem::exists(file, error) ? std::strerror(errno) : "no such file";
    throw InputScriptError("cannot read the input script " + file.string() + ": " + reason);
  }
  std::ostringstream text;
  // An empty file leaves the text empty and yields a script without steps.
  text << in.rdbuf();
  return ParseInputScript(text.str(), file.string());
}

}  // namespace game
