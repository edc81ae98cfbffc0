#pragma once

#include <functional>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenOptions.h"

namespace platform {

class Object;
class Transform;
class Tweens;

namespace detail {
struct Playback;
}

// Settings shared by tweens and sequences, set right after creation:
//
//   TweenHandle handle = tweens.Move(transform, end, 0.3f).SetEase(Ease::OutBack).OnComplete(landed);
//
// Every call on a tween that has ended does nothing. A view holds a pointer to
// its engine: keep the handle, not the view, beyond the current frame.
template <class Self>
class TweenControl {
 public:
  TweenControl() = default;
  TweenControl(Tweens* owner, TweenHandle handle) : owner_(owner), handle_(handle) {}

  [[nodiscard]] TweenHandle Handle() const { return handle_; }
  operator TweenHandle() const { return handle_; }  // NOLINT(google-explicit-constructor)
  [[nodiscard]] bool IsActive() const;

  // With the default ease the progress follows kDefaultEase; sequences default to Linear.
  Self SetEase(Ease ease, float overshoot = kDefaultOvershoot) const;
  // Seconds before the first loop; the start value is read when the delay is over.
  Self SetDelay(float seconds) const;
  // `loops` plays in all; -1 loops without end; 0 counts as 1.
  Self SetLoops(int loops, LoopType type = LoopType::Restart) const;
  Self SetUpdate(UpdateTime time) const;
  // The target for kill and "is tweening"; the tween is dropped when it dies.
  Self SetTarget(const Object& target) const;
  Self SetTarget(const Transform& target) const;
  // Drops the tween, unfinished, when `owner` dies; the target stays as it is.
  Self SetLink(const Object& owner) const;

  // Runs when the tween reaches its end, or is killed with completion.
  Self OnComplete(std::function<void()> callback) const;
  // Runs once when the tween ends for any reason but the death of its target or link.
  Self OnKill(std::function<void()> callback) const;
  // Runs at the end of every loop.
  Self OnStepComplete(std::function<void()> callback) const;
  // Runs after every update that wrote a value.
  Self OnUpdate(std::function<void()> callback) const;

  // Ends the tween; with `complete` it first jumps to its end value and runs OnComplete.
  void Kill(bool complete = false) const;

 protected:
  [[nodiscard]] detail::Playback* Find() const;
  [[nodiscard]] Self Me() const { return static_cast<const Self&>(*this); }

  Tweens* owner_ = nullptr;
  TweenHandle handle_;
};

class Tween : public TweenControl<Tween> {
 public:
  using TweenControl::TweenControl;

  // The given end is an offset from the start value.
  Tween SetRelative(bool relative = true) const;
  // Values are rounded to whole units.
  Tween SetSnapping(bool snapping = true) const;
};

// A timeline of tweens and callbacks played as one tween. Tweens are added
// before the sequence first updates, and must not have updated on their own;
// once added they belong to the sequence and their own handles can no longer
// kill them.
class Sequence : public TweenControl<Sequence> {
 public:
  using TweenControl::TweenControl;

  // At the end of the timeline.
  Sequence Append(TweenHandle tween) const;
  // At the start of the entry added last.
  Sequence Join(TweenHandle tween) const;
  // At `time` seconds from the sequence's start.
  Sequence Insert(float time, TweenHandle tween) const;
  Sequence AppendInterval(float seconds) const;
  // Moves everything added so far later by `seconds`.
  Sequence PrependInterval(float seconds) const;
  Sequence AppendCallback(std::function<void()> callback) const;
  Sequence InsertCallback(float time, std::function<void()> callback) const;

  // Length of one loop of the timeline built so far, without the delay.
  [[nodiscard]] float Duration() const;
};

extern template class TweenControl<Tween>;
extern template class TweenControl<Sequence>;

}  // namespace platform
