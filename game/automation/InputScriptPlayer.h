#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "game/automation/InputScript.h"
#include "game/world/player/JoystickView.h"
#include "platform/core/MathTypes.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Signal.h"

namespace platform {
class Engine;
}
namespace platform::ui {
class EventSystem;
}

namespace game {

// Plays an input script as a person's finger on the screen: every step goes
// to the pointer routing in the input stage of the frame, where the window's
// mouse goes, so the joystick view, buttons and popups see it as they see a
// person. Pointer 0 is used, as the mouse is.
//
// One frame of each step is played per frame: a `press`, a `release` and each
// move of a `drag` take a frame, a `tap` two; a `joystick` step presses and
// pushes in its first frame, holds for its frames and releases at the start
// of the following frame, where the next step begins.
//
// Canvas positions are reference pixels of the screen's overlay canvases
// (bottom-left origin); they become screen pixels through the scale factor
// of the lowest overlay canvas. A step that needs the screen's canvas or the
// joystick waits for them, frames uncounted, while the game is still
// starting; after `kPatienceFrames` frames without them the script fails
// with an error naming the step.
class InputScriptPlayer {
 public:
  static constexpr std::int64_t kPatienceFrames = 600;

  InputScriptPlayer(platform::Engine& engine, platform::ui::EventSystem& events, InputScript script);
  ~InputScriptPlayer() = default;
  InputScriptPlayer(const InputScriptPlayer&) = delete;
  InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

  // Every step has been played (or the script failed).
  [[nodiscard]] bool Finished() const { return failed_ || index_ >= script_.steps.size(); }
  [[nodiscard]] bool Failed() const { return failed_; }
  // The line of the step being played; 0 once finished.
  [[nodiscard]] int CurrentLine() const;
  [[nodiscard]] const InputScript& Script() const { return script_; }

 private:
  enum class Outcome {
    // What the step needs is not on screen yet; the frame is not counted.
    Waiting,
    // The step used this frame.
    Played,
    // The step is over and leaves this frame to the next one.
    Done,
  };

  void PlayFrame();
  void NextStep();
  [[nodiscard]] static std::int64_t FramesOf(const InputStep& step);
  Outcome Play(const InputStep& step);
  Outcome PlayJoystick(const InputStep& step);
  Outcome PlayPointer(const InputStep& step);
  // Screen pixels of a canvas position; none while no overlay canvas is up.
  [[nodiscard]] std::optional<platform::Vec2> ToScreen(platform::Vec2 canvasPosition) const;
  [[nodiscard]] JoystickView* FindJoystick();
  void Fail(const InputStep& step, const char* missing);

  platform::Engine* engine_;
  platform::ui::EventSystem* events_;
  InputScript script_;
  std::size_t index_ = 0;
  std::int64_t frameOfStep_ = 0;
  std::int64_t framesWaited_ = 0;
  bool failed_ = false;
  // Where the pointer is on screen, and where the running drag began.
  platform::Vec2 pointer_{0.0f};
  platform::Vec2 dragStart_{0.0f};
  platform::ObjRef<JoystickView> joystick_;
  platform::Subscription inputStage_;
};

}  // namespace game
