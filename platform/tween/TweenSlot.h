#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenTarget.h"

namespace platform {

class Transform;

// The tween engine's own records. They live in slots that are reused, so user
// code reaches them only through handles and never keeps a reference.
namespace detail {

inline constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();
// Frame times add up with rounding errors; an end this close counts as reached.
inline constexpr double kTimeEpsilon = 1e-5;

enum class SlotState : std::uint8_t {
  Free,
  Active,
  Finishing,  // its last callbacks are running; it can no longer be killed or changed
};

// Timing, options and callbacks shared by tweens and sequences.
struct Playback {
  std::uint32_t generation = 0;
  SlotState state = SlotState::Free;
  bool started = false;

  Ease ease = Ease::Unset;
  float overshoot = kDefaultOvershoot;
  double delay = 0.0;
  double duration = 0.0;  // of one loop
  double elapsed = 0.0;   // since creation, delay included
  int loops = 1;          // -1: without end
  LoopType loopType = LoopType::Restart;
  UpdateTime updateTime = UpdateTime::Scaled;
  int completedLoops = 0;

  TweenTarget target;
  std::shared_ptr<ObjectLife> link;
  // Life of the object written to, kept apart from the target, which SetTarget may change.
  std::shared_ptr<ObjectLife> subject;

  std::function<void()> onComplete;
  std::function<void()> onKill;
  std::function<void()> onStepComplete;
  std::function<void()> onUpdate;

  std::uint32_t killMark = 0;

  [[nodiscard]] bool IsActive() const { return state == SlotState::Active; }
  [[nodiscard]] bool LifeGone() const {
    return target.IsGone() || (link != nullptr && !link->alive) || (subject != nullptr && !subject->alive);
  }
  // Delay and every loop; infinite for endless loops.
  [[nodiscard]] double TotalTime() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + duration * loops;
  }
};

// What a tween writes to.
enum class TweenProperty : std::uint8_t {
  None,  // a delay or a plain value reported through onValue
  Position,
  LocalPosition,
  Rotation,
  LocalRotation,
  LocalScale,
  FloatField,  // a float inside an object, written while the object lives
  FloatAccess,
  VectorAccess,
};

// How the written value follows the eased progress.
enum class TweenShape : std::uint8_t {
  Lerp,   // from the start value to the end value
  Punch,  // out from the start value by `end` and back, swinging
  Jump,   // to the end value in hops of `jumpPower` height
};

struct TweenSlot : Playback {
  TweenProperty property = TweenProperty::None;
  TweenShape shape = TweenShape::Lerp;
  RotateMode rotateMode = RotateMode::Fast;
  bool eulerEnd = false;          // the end rotation was given as Euler angles
  std::uint8_t axisMask = 0b111;  // the position or vector components written
  bool relative = false;
  bool snapping = false;
  bool hasFrom = false;  // the start value was given, not read when the tween starts

  Transform* transform = nullptr;  // valid while subject is alive
  float* floatField = nullptr;     // valid while subject is alive
  std::function<float()> getFloat;
  std::function<void(float)> setFloat;
  std::function<Vec3()> getVector;
  std::function<void(Vec3)> setVector;

  Vec3 end{0.0f};  // as given: end value, offset, punch or Euler angles
  Vec3 from{0.0f};
  Vec3 to{0.0f};
  Quat endRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Quat toRotation{1.0f, 0.0f, 0.0f, 0.0f};

  float jumpPower = 0.0f;
  int jumps = 1;
  int vibrato = 10;
  float elasticity = 1.0f;

  std::uint32_t parent = kNoSlot;  // the sequence that plays this tween
};

// One entry of a sequence's timeline: a tween or a callback at a time.
struct TimelineEntry {
  double start = 0.0;
  std::uint32_t tween = kNoSlot;
  std::function<void()> callback;
  bool done = false;  // in the current loop: the callback ran, or the tween completed
};

struct SequenceSlot : Playback {
  std::vector<TimelineEntry> timeline;  // by start time; equal times in insertion order
  double end = 0.0;                     // end of the timeline built so far
  double lastStart = 0.0;               // where Join places the next entry
  double lastLocal = 0.0;               // timeline position last played
  int currentLoop = 0;
};

// Room for a few timeline entries, made once per slot so most sequences never allocate.
inline void ReserveTimeline(SequenceSlot& slot) {
  constexpr std::size_t kTimelineReserve = 8;
  slot.timeline.reserve(kTimelineReserve);
}

}  // namespace detail
}  // namespace platform
