#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "platform/tween/SlotPool.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSlot.h"

namespace platform {

class Engine;

// The tween engine: tweens of transforms and values, and sequences of them.
//
// Timing: made with an Engine, it updates once per frame at Stage::Tweens by
// the frame time; completions and every other callback run there, on the main
// thread. A tween advances in every update after it was made, the update of
// the frame that made it included, so a 0.5 s tween made before frame 1 ends
// in frame 32 at 64 frames per second. Tweens made during an update (in a
// callback) start with the next one. A tween reads its start value when it
// starts, that is in its first update once its delay is over.
//
// Lifetime: a tween of a transform, or one given a target or link, is dropped
// without OnComplete or OnKill, and without touching the object, once that
// object is destroyed; such a tween is never found by its target again.
// Getter and setter tweens must be given a target or link whose life covers
// what their functions reach.
//
// Storage: slots for SetCapacity tweens and sequences are made up front and
// reused; going past them grows the pools, with a warning. A steady frame
// allocates nothing.
//
// One per engine: create it after the Engine and destroy it before. Code that
// holds an engine object finds it in that engine's modules.
class Tweens {
 public:
  static constexpr int kDefaultTweenCapacity = 200;
  static constexpr int kDefaultSequenceCapacity = 50;

  // Updated by hand through Update.
  Tweens();
  // Updated by the engine at Stage::Tweens.
  explicit Tweens(Engine& engine);
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // Makes room for at least this many tweens and sequences at once; never shrinks.
  void SetCapacity(int tweens, int sequences);
  [[nodiscard]] int TweenCapacity() const { return static_cast<int>(tweens_.Size()); }
  [[nodiscard]] int SequenceCapacity() const { return static_cast<int>(sequences_.Size()); }
  // Tweens alive, those played by sequences included; sequences alive.
  [[nodiscard]] int ActiveTweenCount() const { return tweens_.ActiveCount(); }
  [[nodiscard]] int ActiveSequenceCount() const { return sequences_.ActiveCount(); }

  // Multiplies the frame time of tweens on the scaled clock.
  void SetTimeScale(float scale) { timeScale_ = scale; }
  [[nodiscard]] float TimeScale() const { return timeScale_; }

  // ---- transforms ----
  Tween Move(Transform& transform, Vec3 end, float duration);
  Tween LocalMove(Transform& transform, Vec3 end, float duration);
  // Moves along one axis; the other components are left to whoever else moves them.
  Tween MoveAxis(Transform& transform, Axis axis, float end, float duration);
  Tween LocalMoveAxis(Transform& transform, Axis axis, float end, float duration);
  Tween MoveX(Transform& t, float end, float duration) { return MoveAxis(t, Axis::X, end, duration); }
  Tween MoveY(Transform& t, float end, float duration) { return MoveAxis(t, Axis::Y, end, duration); }
  Tween MoveZ(Transform& t, float end, float duration) { return MoveAxis(t, Axis::Z, end, duration); }
  Tween LocalMoveX(Transform& t, float end, float duration) { return LocalMoveAxis(t, Axis::X, end, duration); }
  Tween LocalMoveY(Transform& t, float end, float duration) { return LocalMoveAxis(t, Axis::Y, end, duration); }
  Tween LocalMoveZ(Transform& t, float end, float duration) { return LocalMoveAxis(t, Axis::Z, end, duration); }

  // Euler angles in degrees.
  Tween Rotate(Transform& transform, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
  Tween LocalRotate(Transform& transform, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
  Tween RotateQuaternion(Transform& transform, Quat end, float duration);
  Tween LocalRotateQuaternion(Transform& transform, Quat end, float duration);

  // Local scale.
  Tween Scale(Transform& transform, Vec3 end, float duration);
  Tween Scale(Transform& transform, float uniformEnd, float duration);

  // Out from the local value by `punch` and back to it, swinging `vibrato`
  // times a second with a decaying reach; `elasticity` (0 to 1) is how far
  // each swing goes back past the start. Ends exactly on the start value.
  Tween PunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
  Tween PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
  // `punch` in Euler degrees.
  Tween PunchRotation(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

  // To `end` in `jumps` hops that rise `power` above the straight path.
  Tween Jump(Transform& transform, Vec3 end, float power, int jumps, float duration, bool snapping = false);
  Tween LocalJump(Transform& transform, Vec3 end, float power, int jumps, float duration, bool snapping = false);

  // ---- values ----
  // A float or vector read and written through functions (see Lifetime above).
  Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);
  // A float field of `owner`, written only while `owner` lives; `owner` is the target.
  Tween To(const Object& owner, float& field, float end, float duration);
  // A float property of `owner` through its accessors; `owner` is the target.
  template <class O>
  requires std::is_base_of_v<Object, O> Tween To(O& owner, float (O::*getter)() const, void (O::*setter)(float),
                                                 float end, float duration) {
    O* self = &owner;
    return Bind(To([self, getter] { return (self->*getter)(); },
                   [self, setter](float value) { (self->*setter)(value); }, end, duration),
                owner);
  }
  // From `from` to `to`, each value handed to `onValue`.
  Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
  // Runs `callback` after `seconds`.
  Tween DelayedCall(float seconds, std::function<void()> callback);

  Sequence CreateSequence();

  // ---- control ----
  // A tween or sequence that has not ended (played by a sequence or not).
  [[nodiscard]] bool IsActive(TweenHandle handle) const;
  // Ends the tween or sequence; with `complete` it jumps to the end value first
  // and runs OnComplete. A tween played by a sequence is controlled through the sequence.
  void Kill(TweenHandle handle, bool complete = false);
  // Ends every tween and sequence that animates the target, including a
  // sequence that plays a tween of it; returns how many ended.
  int Kill(const TweenTarget& target, bool complete = false);
  int Kill(const Transform& target, bool complete = false);
  int Kill(const Object& target, bool complete = false);
  int KillAll(bool complete = false);
  [[nodiscard]] bool IsTweening(const TweenTarget& target) const;
  [[nodiscard]] bool IsTweening(const Transform& target) const;
  [[nodiscard]] bool IsTweening(const Object& target) const;

  // Advances every tween by `frameTime` seconds (times the time scale on the scaled clock).
  void Update(double frameTime);

 private:
  template <class Self>
  friend class TweenControl;
  friend class Tween;
  friend class Sequence;

  struct OrderEntry {
    std::uint32_t slot;
    std::uint32_t generation;
  };
  struct Progress {
    int loop = 0;
    double t = 0.0;
    bool complete = false;
  };

  // Slots.
  [[nodiscard]] detail::Playback* FindPlayback(TweenHandle handle);
  [[nodiscard]] const detail::Playback* FindPlayback(TweenHandle handle) const;
  [[nodiscard]] detail::TweenSlot* FindTween(TweenHandle handle);
  [[nodiscard]] detail::SequenceSlot* FindSequence(TweenHandle handle);
  std::uint32_t AcquireTween();
  std::uint32_t AcquireSequence();
  void ReleaseTween(std::uint32_t index);
  void ReleaseSequence(std::uint32_t index);
  void Remember(std::uint32_t slot, std::uint32_t generation);
  [[nodiscard]] bool IsRoot(const OrderEntry& entry) const;
  [[nodiscard]] static std::uint32_t NextGeneration();

  // Creation.
  detail::TweenSlot& NewTween(detail::TweenProperty property, float duration, std::uint32_t& index);
  Tween NewTransformTween(Transform& transform, detail::TweenProperty property, Vec3 end, float duration);
  Tween View(std::uint32_t index);
  // The tween writes to `owner`: it is the target, and its death drops the tween whatever the target becomes.
  Tween Bind(Tween tween, const Object& owner);

  // Sequence building.
  void AddToSequence(TweenHandle sequence, std::optional<double> at, bool join, TweenHandle tween);
  void AddCallback(TweenHandle sequence, std::optional<double> at, std::function<void()> callback);
  void ShiftSequence(TweenHandle sequence, double seconds);
  [[nodiscard]] double SequenceEnd(const detail::SequenceSlot& sequence) const;

  // Playing.
  [[nodiscard]] static Progress Locate(const detail::Playback& playback, double position);
  // The loop's linear progress, played backwards in the odd loops of a yoyo.
  [[nodiscard]] static double LoopProgress(const detail::Playback& playback, const Progress& progress);
  [[nodiscard]] static double TimelinePosition(const detail::SequenceSlot& sequence, const Progress& progress);
  void StartTween(detail::TweenSlot& tween);
  void ApplyTween(detail::TweenSlot& tween, const Progress& progress);
  void StartSequence(detail::SequenceSlot& sequence);
  void StepTween(std::uint32_t index, double deltaTime);
  void StepSequence(std::uint32_t index, double deltaTime);
  // Plays the sequence's timeline from where it stands to `position` (either
  // way); `announce` (a forward loop) lets callbacks and completions run.
  // False once the sequence has ended meanwhile.
  bool PlayTimeline(std::uint32_t index, std::uint32_t generation, double position, bool announce);
  // Plays the current loop to its end and turns to the next one.
  bool EndLoop(std::uint32_t index, std::uint32_t generation);
  [[nodiscard]] bool SequenceLifeGone(const detail::SequenceSlot& sequence) const;

  // Ending.
  void CompleteAndKill(TweenHandle handle);
  void FinishTween(std::uint32_t index, bool completed);
  void FinishSequence(std::uint32_t index, bool completed);
  void DiscardTween(std::uint32_t index);
  void DiscardSequence(std::uint32_t index);
  [[nodiscard]] bool SequenceAnimates(const detail::SequenceSlot& sequence, const void* key) const;
  int KillMarked(std::uint32_t mark, bool complete);

  // Runs a callback held in a slot; false once the slot's tween has ended meanwhile.
  bool CallHeld(std::function<void()>& held, const detail::Playback& owner, std::uint32_t generation);
  // Runs a one-off callback.
  void CallOnce(std::function<void()>& held);
  // User code never stops the update: what it throws is reported and the update goes on.
  template <class Call>
  void Guard(Call&& call) {
    try {
      call();
    } catch (...) {
      ReportCallbackError(std::current_exception());
    }
  }
  void ReportCallbackError(const std::exception_ptr& error);

  Engine* engine_ = nullptr;
  Subscription stageHandler_;

  detail::SlotPool<detail::TweenSlot> tweens_;
  // A sequence slot keeps room for a few timeline entries from the start.
  detail::SlotPool<detail::SequenceSlot> sequences_{&detail::ReserveTimeline};
  // Tweens and sequences not played by a sequence, in creation order: the update order.
  std::vector<OrderEntry> order_;
  float timeScale_ = 1.0f;
  bool updating_ = false;
  int iterationDepth_ = 0;  // passes over order_ running; it is compacted only outside them
  std::uint32_t nextKillMark_ = 1;
};

}  // namespace platform
