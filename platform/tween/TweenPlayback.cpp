/*
 * Moves tweens and sequences on by one frame's time and brings them to their end. Update walks the
 * roots and hands each to StepTween or StepSequence; Locate turns elapsed time into a loop and a
 * fraction, which is eased and written by ApplyTween. Children of a sequence are placed by
 * PlayTimeline from the eased timeline position, not from their own elapsed time. User callbacks
 * run in the middle of this and may end the slot being played, so the steps keep its generation
 * and stop once CallHeld returns false. The Finish methods run the last callbacks, the Discard
 * methods release silently.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/tween/TweenShapes.h"
#include "platform/tween/Tweens.h"

namespace platform {

using detail::kNoSlot;
using detail::kTimeEpsilon;
using detail::Playback;
using detail::SequenceSlot;
using detail::SlotState;
using detail::TimelineEntry;
using detail::TweenProperty;
using detail::TweenShape;
using detail::TweenSlot;

namespace {

constexpr std::uint8_t kAllAxes = 0b111;

// Bit 0 stands for x, bit 1 for y, bit 2 for z: mask 0b010 takes y from `written` and keeps x and
// z of `base`.
Vec3 Masked(Vec3 base, Vec3 written, std::uint8_t mask) {
  for (int axis = 0; axis < 3; ++axis) {
    if ((mask & (1u << axis)) != 0) base[axis] = written[axis];
  }
  return base;
}

// Exact at both ends, which a plain slerp is not.
Quat Turn(const Quat& from, const Quat& to, float progress) {
  if (progress == 0.0f) return from;
  if (progress == 1.0f) return to;
  return glm::slerp(from, to, progress);
}

// Loops count from 0, so a Yoyo plays loops 1, 3, 5 backward.
bool Reversed(const Playback& playback, int loop) { return playback.loopType == LoopType::Yoyo && loop % 2 == 1; }

}  // namespace

// ---- timing ----

Tweens::Progress Tweens::Locate(const Playback& playback, double position) {
  // `position` is in seconds with the delay already taken off. With duration 2 and 3 loops,
  // position 5 gives loop 2 at t 0.5, and position 6 gives loop 2 at t 1, complete.
  Progress progress;
  const int loops = playback.loops;
  // Nothing to divide by: an empty span is complete at once, even with endless loops.
  if (!(playback.duration > 0.0)) {
    progress.complete = true;
    progress.loop = loops > 0 ? loops - 1 : 0;
    progress.t = 1.0;
    return progress;
  }
  // The loop stays at the last one played, not one past it, because Reversed reads the direction
  // of the end value from it.
  if (loops > 0 && position + kTimeEpsilon >= playback.duration * loops) {
    progress.complete = true;
    progress.loop = loops - 1;
    progress.t = 1.0;
    return progress;
  }
  // The tolerance decides the loop but is left out of t: position 1.999995 with duration 2 already
  // counts as loop 1, and its slightly negative t is clamped to 0. The cap of 1e9 keeps the cast
  // to int in range for endless loops.
  const double loop = std::floor((position + kTimeEpsilon) / playback.duration);
  progress.loop = static_cast<int>(std::clamp(loop, 0.0, loops > 0 ? loops - 1.0 : 1e9));
  progress.t = std::clamp((position - progress.loop * playback.duration) / playback.duration, 0.0, 1.0);
  return progress;
}

// Mirrors the time before the ease is applied, so the way back retraces the same curve: t 0.25 in
// a reversed loop reads as 0.75.
double Tweens::LoopProgress(const Playback& playback, const Progress& progress) {
  return Reversed(playback, progress.loop) ? 1.0 - progress.t : progress.t;
}

// The sequence's ease bends its whole timeline: an eased 0.5 of a 4 second loop puts the children
// at 2 seconds, whatever the clock says.
double Tweens::TimelinePosition(const SequenceSlot& sequence, const Progress& progress) {
  const float eased =
      EvaluateEase(sequence.ease, static_cast<float>(LoopProgress(sequence, progress)), sequence.overshoot);
  return static_cast<double>(eased) * sequence.duration;
}

// ---- values ----

void Tweens::StartTween(TweenSlot& tween) {
  // Reads the start value from the live object and derives the end from it. Callers test `started`
  // first, so this happens once and later loops reuse the same start and end.
  tween.started = true;
  Transform* transform = tween.transform;
  // Only this path blends the angles themselves, so 0 to 720 degrees makes two full turns; as
  // quaternions both ends would be the same rotation.
  const bool eulerPath =
      tween.eulerEnd && tween.rotateMode == RotateMode::FastBeyond360 && tween.shape == TweenShape::Lerp;
  switch (tween.property) {
    case TweenProperty::None: break;
    case TweenProperty::Position: tween.from = transform->Position(); break;
    case TweenProperty::LocalPosition: tween.from = transform->LocalPosition(); break;
    case TweenProperty::LocalScale: tween.from = transform->LocalScale(); break;
    case TweenProperty::Rotation:
      tween.fromRotation = transform->Rotation();
      if (eulerPath) tween.from = transform->EulerAngles();
      break;
    case TweenProperty::LocalRotation:
      tween.fromRotation = transform->LocalRotation();
      if (eulerPath) tween.from = transform->LocalEulerAngles();
      break;
    case TweenProperty::FloatField:
      if (!tween.hasFrom) tween.from.x = *tween.floatField;
      break;
    case TweenProperty::FloatAccess:
      if (!tween.hasFrom && tween.getFloat) Guard([&] { tween.from.x = tween.getFloat(); });
      break;
    case TweenProperty::VectorAccess:
      if (!tween.hasFrom && tween.getVector) Guard([&] { tween.from = tween.getVector(); });
      break;
  }
  // A punch swings around `from` and uses `end` directly as its offset, so it needs no `to`.
  if (tween.shape == TweenShape::Punch) return;
  if (tween.property == TweenProperty::Rotation || tween.property == TweenProperty::LocalRotation) {
    if (eulerPath) {
      tween.to = tween.relative ? tween.from + tween.end : tween.end;
    } else {
      const Quat end = tween.eulerEnd ? EulerToRotation(tween.end) : tween.endRotation;
      // Multiplying on the right applies the offset in the start rotation's own frame.
      tween.toRotation = tween.relative ? tween.fromRotation * end : end;
    }
    return;
  }
  const Vec3 end = tween.relative ? tween.from + tween.end : tween.end;
  // Axes outside the mask get an end equal to their start: from (1, 2, 3), end (9, 9, 9) and mask
  // 0b001 give (9, 2, 3).
  tween.to = Masked(tween.from, end, tween.axisMask);
}

void Tweens::ApplyTween(TweenSlot& tween, const Progress& progress) {
  const float p = EvaluateEase(tween.ease, static_cast<float>(LoopProgress(tween, progress)), tween.overshoot);
  const float seconds = static_cast<float>(tween.duration);

  auto vector = [&] {
    Vec3 value{0.0f};
    switch (tween.shape) {
      case TweenShape::Lerp: value = glm::mix(tween.from, tween.to, p); break;
      case TweenShape::Punch:
        value = tween.from + tween.end * PunchFactor(p, seconds, tween.vibrato, tween.elasticity);
        break;
      case TweenShape::Jump:
        value = glm::mix(tween.from, tween.to, p);
        value.y += tween.jumpPower * JumpFactor(p, tween.jumps);
        break;
    }
    // Rounding comes last, so it also covers the punch offset and the jump height.
    return tween.snapping ? glm::round(value) : value;
  };
  auto rotation = [&] {
    if (tween.shape == TweenShape::Punch) {
      return tween.fromRotation * EulerToRotation(tween.end * PunchFactor(p, seconds, tween.vibrato, tween.elasticity));
    }
    if (tween.eulerEnd && tween.rotateMode == RotateMode::FastBeyond360) {
      return EulerToRotation(glm::mix(tween.from, tween.to, p));
    }
    return Turn(tween.fromRotation, tween.toRotation, p);
  };
  auto number = [&] {
    // Weighted this way the result is exactly the start at p 0 and exactly the end at p 1.
    const float value = tween.from.x * (1.0f - p) + tween.to.x * p;
    return tween.snapping ? std::round(value) : value;
  };

  Transform* transform = tween.transform;
  switch (tween.property) {
    case TweenProperty::None: break;
    case TweenProperty::Position:
      if (tween.axisMask == kAllAxes) {
        transform->SetPosition(vector());
      } else {
        // Unwritten axes are read back on each write, so an x tween and a y tween can run on one
        // transform without undoing each other.
        transform->SetPosition(Masked(transform->Position(), vector(), tween.axisMask));
      }
      break;
    case TweenProperty::LocalPosition:
      transform->SetLocalPosition(Masked(transform->LocalPosition(), vector(), tween.axisMask));
      break;
    case TweenProperty::LocalScale: transform->SetLocalScale(vector()); break;
    case TweenProperty::Rotation: transform->SetRotation(rotation()); break;
    case TweenProperty::LocalRotation: transform->SetLocalRotation(rotation()); break;
    case TweenProperty::FloatField: *tween.floatField = number(); break;
    case TweenProperty::FloatAccess:
      if (tween.setFloat) {
        const float value = number();
        Guard([&] { tween.setFloat(value); });
      }
      break;
    case TweenProperty::VectorAccess:
      if (tween.setVector) {
        const Vec3 value = vector();
        Guard([&] { tween.setVector(value); });
      }
      break;
  }
}

// ---- tweens ----

void Tweens::StepTween(std::uint32_t index, double deltaTime) {
  TweenSlot& tween = tweens_[index];
  const std::uint32_t generation = tween.generation;
  // Checked before any write, since `transform` and `floatField` are valid only while the subject
  // lives.
  if (tween.LifeGone()) {
    DiscardTween(index);
    return;
  }
  tween.elapsed += deltaTime;
  const double position = tween.elapsed - tween.delay;
  // Still in the delay: with delay 0.5 and elapsed 0.3 the position is -0.2, and the start value
  // is not read yet.
  if (position < -kTimeEpsilon) return;
  if (!tween.started) StartTween(tween);
  const Progress progress = Locate(tween, std::max(0.0, position));
  ApplyTween(tween, progress);
  if (!CallHeld(tween.onUpdate, tween, generation)) return;
  // One step can cross several loops: with duration 0.1 and 5 loops, a first step of 0.35 writes
  // one value, in loop 3, but runs onStepComplete three times. At the end the count reaches
  // `loops`, or 1 for an endless tween without duration.
  const int finished = progress.complete ? std::max(1, tween.loops) : progress.loop;
  while (tween.completedLoops < finished) {
    ++tween.completedLoops;
    if (!CallHeld(tween.onStepComplete, tween, generation)) return;
  }
  if (progress.complete) FinishTween(index, true);
}

// ---- sequences ----

bool Tweens::SequenceLifeGone(const SequenceSlot& sequence) const {
  if (sequence.LifeGone()) return true;
  // A single child with a dead target, link or subject ends the whole sequence.
  return std::any_of(sequence.timeline.begin(), sequence.timeline.end(), [this](const TimelineEntry& entry) {
    return entry.tween != kNoSlot && tweens_[entry.tween].LifeGone();
  });
}

void Tweens::StartSequence(SequenceSlot& sequence) {
  sequence.started = true;
  // An endless child has an infinite TotalTime, so it is cut to one loop before the length of the
  // timeline is taken.
  for (const TimelineEntry& entry : sequence.timeline) {
    if (entry.tween != kNoSlot && tweens_[entry.tween].loops < 0) tweens_[entry.tween].loops = 1;
  }
  sequence.duration = SequenceEnd(sequence);
}

// Moves the children from the position last played to `position`. With `announce` a forward step
// also runs callbacks and completions. Returns false once the sequence has ended, after which the
// caller must not touch its slot.
bool Tweens::PlayTimeline(std::uint32_t index, std::uint32_t generation, double position, bool announce) {
  SequenceSlot& sequence = sequences_[index];
  const double from = sequence.lastLocal;
  sequence.lastLocal = position;
  // The generation is compared as well, because a released slot may already hold another sequence.
  auto alive = [&] { return sequence.generation == generation && sequence.IsActive(); };
  // A callback of this very pass may have ended what a later tween animates.
  auto gone = [&](const TweenSlot& tween) {
    if (!tween.LifeGone()) return false;
    DiscardSequence(index);
    return true;
  };

  if (position >= from && announce) {
    // Forward: every entry that has begun and not yet finished in this loop,
    // in time order, so that a tween starts from what the one before it left.
    for (std::size_t i = 0; i < sequence.timeline.size(); ++i) {
      TimelineEntry& entry = sequence.timeline[i];
      // Entries are sorted by start time, so none after this one has begun either.
      if (entry.start > position + kTimeEpsilon) break;
      // A finished tween is not written again, which leaves the property to a later tween on the
      // same object.
      if (entry.done) continue;
      if (entry.tween == kNoSlot) {
        // Marked before the call, so a callback that leads back into this timeline is not run
        // twice.
        entry.done = true;
        if (!CallHeld(entry.callback, sequence, generation)) return false;
        continue;
      }
      TweenSlot& tween = tweens_[entry.tween];
      const std::uint32_t tweenGeneration = tween.generation;
      if (gone(tween)) return false;
      const double local = position - entry.start - tween.delay;
      if (!tween.started) {
        // The child is still in its own delay; later entries may have begun, so the scan goes on.
        if (local < -kTimeEpsilon) continue;
        StartTween(tween);
      }
      const Progress progress = Locate(tween, std::max(0.0, local));
      ApplyTween(tween, progress);
      if (!CallHeld(tween.onUpdate, tween, tweenGeneration) || !alive()) return alive();
      if (!progress.complete) continue;
      entry.done = true;
      if (!CallHeld(tween.onComplete, tween, tweenGeneration) || !alive()) return alive();
    }
    return true;
  }

  // Otherwise only values move: the started tweens whose span the step crosses.
  // Going back they are written in reverse, so the earliest writes its start
  // value last; callbacks and completions stay quiet.
  const bool backward = position < from;
  // The span crossed by the step: going from 3 to 1 touches tweens that overlap 1 to 3, while one
  // that ran from 0 to 0.5 keeps its value.
  const double low = backward ? position : from;
  const double high = backward ? from : position;
  const std::size_t count = sequence.timeline.size();
  for (std::size_t n = 0; n < count; ++n) {
    TimelineEntry& entry = sequence.timeline[backward ? count - 1 - n : n];
    if (entry.tween == kNoSlot || entry.start > high + kTimeEpsilon) continue;
    TweenSlot& tween = tweens_[entry.tween];
    // A tween that never started has no start value to write.
    if (!tween.started || entry.start + tween.TotalTime() < low - kTimeEpsilon) continue;
    const std::uint32_t tweenGeneration = tween.generation;
    if (gone(tween)) return false;
    // A tween that begins after `position` is clamped to local time 0 and so returns to its start
    // value.
    ApplyTween(tween, Locate(tween, std::max(0.0, position - entry.start - tween.delay)));
    if (!CallHeld(tween.onUpdate, tween, tweenGeneration) || !alive()) return alive();
  }
  return true;
}

// Plays the current loop to its end in its own direction. Restart then rewinds quietly to 0, which
// puts the start values back, while Yoyo carries on from where it stands. The done flags are
// cleared last, so every entry can play again.
bool Tweens::EndLoop(std::uint32_t index, std::uint32_t generation) {
  SequenceSlot& sequence = sequences_[index];
  const int loop = sequence.currentLoop;
  if (!PlayTimeline(index, generation, TimelinePosition(sequence, {loop, 1.0, false}), !Reversed(sequence, loop))) {
    return false;
  }
  ++sequence.currentLoop;
  if (sequence.loopType == LoopType::Restart && !PlayTimeline(index, generation, 0.0, false)) return false;
  for (TimelineEntry& entry : sequence.timeline) entry.done = false;
  return true;
}

void Tweens::StepSequence(std::uint32_t index, double deltaTime) {
  SequenceSlot& sequence = sequences_[index];
  const std::uint32_t generation = sequence.generation;
  if (SequenceLifeGone(sequence)) {
    DiscardSequence(index);
    return;
  }
  sequence.elapsed += deltaTime;
  const double position = sequence.elapsed - sequence.delay;
  if (position < -kTimeEpsilon) return;
  if (!sequence.started) StartSequence(sequence);
  const Progress progress = Locate(sequence, std::max(0.0, position));
  // Loops skipped over by a long step are still played out one by one: at position 2.5 with
  // duration 1, loops 0 and 1 end here and loop 2 is played to its middle below.
  while (sequence.currentLoop < progress.loop) {
    if (!EndLoop(index, generation)) return;
    ++sequence.completedLoops;
    if (!CallHeld(sequence.onStepComplete, sequence, generation)) return;
  }
  if (!PlayTimeline(index, generation, TimelinePosition(sequence, progress), !Reversed(sequence, progress.loop))) {
    return;
  }
  if (!CallHeld(sequence.onUpdate, sequence, generation)) return;
  if (!progress.complete) return;
  // The last loop is counted here, because Locate stays on it and the loop above never passes it.
  ++sequence.completedLoops;
  if (!CallHeld(sequence.onStepComplete, sequence, generation)) return;
  FinishSequence(index, true);
}

// ---- ending ----

void Tweens::CompleteAndKill(TweenHandle handle) {
  const std::uint32_t index = handle.Index();
  if (!handle.IsSequence()) {
    TweenSlot& tween = tweens_[index];
    // A tween killed during its delay has no start or end value yet.
    if (!tween.started) StartTween(tween);
    Progress progress;
    progress.complete = true;
    progress.t = 1.0;
    if (tween.loops > 0) {
      // The last loop decides the final value: a Yoyo of 2 loops ends back at its start.
      progress.loop = tween.loops - 1;
    } else {
      // Without a last loop, the tween finishes the one it is in.
      progress.loop = Locate(tween, std::max(0.0, tween.elapsed - tween.delay)).loop;
    }
    ApplyTween(tween, progress);
    FinishTween(index, true);
    return;
  }
  SequenceSlot& sequence = sequences_[index];
  const std::uint32_t generation = handle.generation;
  if (!sequence.started) StartSequence(sequence);
  const int last = sequence.loops > 0 ? sequence.loops - 1 : sequence.currentLoop;
  // Closes the current loop and jumps straight to the last. With 5 loops and loop 1 playing, loops
  // 2 and 3 are left out together with their callbacks.
  if (sequence.currentLoop < last) {
    if (!EndLoop(index, generation)) return;
    sequence.currentLoop = last;
  }
  if (!PlayTimeline(index, generation, TimelinePosition(sequence, {last, 1.0, true}), !Reversed(sequence, last))) {
    return;
  }
  FinishSequence(index, true);
}

void Tweens::FinishTween(std::uint32_t index, bool completed) {
  TweenSlot& tween = tweens_[index];
  // Set before the callbacks, so that they cannot end the tween a second time; the slot is
  // released only after both have run.
  tween.state = SlotState::Finishing;
  if (completed) CallOnce(tween.onComplete);
  CallOnce(tween.onKill);
  ReleaseTween(index);
}

void Tweens::FinishSequence(std::uint32_t index, bool completed) {
  SequenceSlot& sequence = sequences_[index];
  // Finishing slots can be neither killed nor changed, so the timeline stays as it is.
  sequence.state = SlotState::Finishing;
  for (const TimelineEntry& entry : sequence.timeline) {
    if (entry.tween != kNoSlot) tweens_[entry.tween].state = SlotState::Finishing;
  }
  // Order matters here: the sequence's onComplete, then each child's onKill and release, and the
  // sequence's own onKill last. The children's onComplete belongs to PlayTimeline and is not run
  // here.
  if (completed) CallOnce(sequence.onComplete);
  for (const TimelineEntry& entry : sequence.timeline) {
    if (entry.tween == kNoSlot) continue;
    CallOnce(tweens_[entry.tween].onKill);
    ReleaseTween(entry.tween);
  }
  CallOnce(sequence.onKill);
  ReleaseSequence(index);
}

void Tweens::DiscardTween(std::uint32_t index) { ReleaseTween(index); }

// No callbacks run. The children go first, since the list naming them is in the sequence's slot.
void Tweens::DiscardSequence(std::uint32_t index) {
  for (const TimelineEntry& entry : sequences_[index].timeline) {
    if (entry.tween != kNoSlot) ReleaseTween(entry.tween);
  }
  ReleaseSequence(index);
}

// ---- update ----

void Tweens::Update(double frameTime) {
  // A call made from a callback during an update does nothing.
  if (updating_) return;
  updating_ = true;
  ++iterationDepth_;
  const double scaled = frameTime * timeScale_;
  // Only what existed when the update began: tweens made in callbacks wait for the next one.
  const std::size_t count = order_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Copied, because tweens made in callbacks may grow the list and move its entries.
    const OrderEntry entry = order_[i];
    // Entries that stopped being roots stay listed until the walk is over, so this test must come
    // before the result of FindPlayback is dereferenced.
    if (!IsRoot(entry)) continue;
    const TweenHandle handle{entry.slot, entry.generation};
    const Playback& playback = *FindPlayback(handle);
    const double deltaTime = playback.updateTime == UpdateTime::Unscaled ? frameTime : scaled;
    if (handle.IsSequence()) {
      StepSequence(handle.Index(), deltaTime);
    } else {
      StepTween(handle.Index(), deltaTime);
    }
  }
  --iterationDepth_;
  // Erasing shifts the entries, so it waits until no walk is under way.
  if (iterationDepth_ == 0) std::erase_if(order_, [this](const OrderEntry& entry) { return !IsRoot(entry); });
  updating_ = false;
}

}  // namespace platform
