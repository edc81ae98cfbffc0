/*
 * Plays the steps of a script as pointer events, driven once a frame from the input stage. The
 * frame handler plays the current step and lets the outcome decide whether to try again next
 * frame, count the frame, or start the next step within the same frame. The index and the frame
 * counter say where playback is. The last pointer position carries over from step to step, so a
 * drag starts and a release without a point lands where the pointer was left.
 */
#include "game/automation/InputScriptPlayer.h"

#include <glm/common.hpp>

#include "game/automation/ScreenJoystick.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace game {

using platform::Vec2;

// The handler captures this object's address, so the player must stay where it was built.
InputScriptPlayer::InputScriptPlayer(platform::Engine& engine, platform::ui::EventSystem& events, InputScript script)
    : engine_(&engine), events_(&events), script_(std::move(script)) {
  inputStage_ = engine.AddStageHandler(platform::Stage::Input, [this] { PlayFrame(); });
}

int InputScriptPlayer::CurrentLine() const { return Finished() ? 0 : script_.steps[index_].line; }

void InputScriptPlayer::PlayFrame() {
  // Goes round again only after a step that is done without using the frame.
  while (!Finished()) {
    const InputStep& step = script_.steps[index_];
    const Outcome outcome = Play(step);
    if (outcome == Outcome::Waiting) {
      // The counter starts at 0, so the 601st waiting frame in a row fails the script.
      if (++framesWaited_ > kPatienceFrames) {
        Fail(step, step.kind == InputStepKind::Joystick ? "no joystick on screen" : "no canvas on screen");
      }
      // The frame counter is untouched, so the same step is tried again next frame.
      return;
    }
    framesWaited_ = 0;
    if (outcome == Outcome::Played) {
      // A joystick's release belongs to the frame after its hold; every other step ends with its last frame.
      if (++frameOfStep_ == FramesOf(step) && step.kind != InputStepKind::Joystick) NextStep();
      return;
    }
    NextStep();
  }
}

// Both change together: a frame counter of 0 is how a step knows its first frame.
void InputScriptPlayer::NextStep() {
  ++index_;
  frameOfStep_ = 0;
}

// For a joystick this is the hold alone, without the release that follows it.
std::int64_t InputScriptPlayer::FramesOf(const InputStep& step) {
  switch (step.kind) {
    case InputStepKind::Joystick:
    case InputStepKind::Drag:
    case InputStepKind::Wait: return step.frames;
    case InputStepKind::Tap: return 2;
    case InputStepKind::Press:
    case InputStepKind::Release: return 1;
  }
  return 1;
}

InputScriptPlayer::Outcome InputScriptPlayer::Play(const InputStep& step) {
  switch (step.kind) {
    case InputStepKind::Wait: return Outcome::Played;
    case InputStepKind::Joystick: return PlayJoystick(step);
    case InputStepKind::Press:
    case InputStepKind::Drag:
    case InputStepKind::Release:
    case InputStepKind::Tap: return PlayPointer(step);
  }
  return Outcome::Done;
}

InputScriptPlayer::Outcome InputScriptPlayer::PlayJoystick(const InputStep& step) {
  // With 3 frames, frame 0 presses and pushes, 1 and 2 hold, and at 3 the release goes out before
  // the next step plays in that same frame.
  if (frameOfStep_ == step.frames) {
    events_->PointerUp(pointer_);
    return Outcome::Done;
  }
  // Holding sends no events. The joystick is looked up only for the first frame, and the release
  // uses the stored position.
  if (frameOfStep_ > 0) return Outcome::Played;

  JoystickView* joystick = FindJoystick();
  if (joystick == nullptr) return Outcome::Waiting;
  // A finger in the middle of the joystick's touch area, then pushed by the deflection in base radii.
  pointer_ = JoystickPressPoint(*joystick);
  events_->PointerDown(pointer_);
  pointer_ = JoystickPushPoint(*joystick, step.point);
  events_->PointerMove(pointer_);
  return Outcome::Played;
}

InputScriptPlayer::Outcome InputScriptPlayer::PlayPointer(const InputStep& step) {
  std::optional<Vec2> target = pointer_;
  if (step.hasPoint) {
    target = ToScreen(step.point);
    // Returns before any event is sent, so a waiting press or tap has not touched the screen.
    if (!target) return Outcome::Waiting;
  }
  switch (step.kind) {
    case InputStepKind::Press: events_->PointerDown(*target); break;
    case InputStepKind::Release: events_->PointerUp(*target); break;
    case InputStepKind::Tap:
      if (frameOfStep_ == 0) {
        events_->PointerDown(*target);
      } else {
        events_->PointerUp(*target);
      }
      break;
    case InputStepKind::Drag: {
      // Kept apart because `pointer_` moves with every frame of the drag.
      if (frameOfStep_ == 0) dragStart_ = pointer_;
      // Over 4 frames the shares are 0.25, 0.5, 0.75 and 1, so x going from 100 to 300 passes 150,
      // 200 and 250 and ends exactly on its target.
      const float share = static_cast<float>(frameOfStep_ + 1) / static_cast<float>(step.frames);
      *target = glm::mix(dragStart_, *target, share);
      events_->PointerMove(*target);
      break;
    }
    case InputStepKind::Joystick:
    case InputStepKind::Wait: break;
  }
  pointer_ = *target;
  return Outcome::Played;
}

std::optional<Vec2> InputScriptPlayer::ToScreen(Vec2 canvasPosition) const {
  for (const platform::ui::Canvas* canvas : platform::ui::Canvas::SortingCanvases(*engine_)) {
    if (canvas->IsRootCanvas() && canvas->GetRenderMode() == platform::ui::RenderMode::ScreenSpaceOverlay) {
      // With a scale factor of 1.5, canvas position (100, 50) becomes screen pixel (150, 75).
      return canvasPosition * canvas->ScaleFactor();
    }
  }
  return std::nullopt;
}

JoystickView* InputScriptPlayer::FindJoystick() {
  // The scenes are searched again only when the remembered joystick is gone or no longer ready.
  if (!joystick_ || !IsJoystickReady(*joystick_)) joystick_ = FindReadyJoystick(*engine_);
  return joystick_.Get();
}

void InputScriptPlayer::Fail(const InputStep& step, const char* missing) {
  // This makes Finished true, which ends the loop in PlayFrame and keeps later frames from playing
  // anything.
  failed_ = true;
  platform::Log::Error(script_.name + ":" + std::to_string(step.line) + ": " + missing + " after " +
                       std::to_string(kPatienceFrames) + " frames; the script stops here");
}

}  // namespace game
