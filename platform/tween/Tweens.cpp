/*
 * Makes tweens and sequences in two slot pools and ends them by handle, by target or all together.
 * A creation method takes a slot, stamps it with a fresh generation, lists it in order_ and
 * returns a handle of index and generation, which FindPlayback checks on each later use. Adding a
 * tween to a sequence gives it a parent, and from then on passes over order_ skip it and its
 * sequence answers for it. Kills by target first mark the matching roots, then end them, because
 * callbacks may change the list meanwhile. User callbacks run through Guard, which reports what
 * they throw.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace platform {

using detail::kNoSlot;
using detail::Playback;
using detail::SequenceSlot;
using detail::SlotState;
using detail::TimelineEntry;
using detail::TweenProperty;
using detail::TweenShape;
using detail::TweenSlot;

namespace {

// The comparison is false for NaN as well as for negative values, so both become 0 and no slot
// stores a negative time.
double NonNegative(float seconds) { return seconds > 0.0f ? static_cast<double>(seconds) : 0.0; }

// Adds half the size but at least 16 slots: 200 becomes 300, while 20 becomes 36 rather than 30.
// The minimum also lets an empty pool grow.
std::size_t GrownSize(std::size_t size) { return size + std::max<std::size_t>(size / 2, 16); }

// The size a full pool grows to, said once per growth so a designer can raise the reserve.
std::size_t GrowthOf(const char* kind, std::size_t size) {
  const std::size_t grown = GrownSize(size);
  Log::Warning(std::string(kind) + " capacity of " + std::to_string(size) + " exceeded; raised to " +
               std::to_string(grown) + ". SetCapacity reserves more up front.");
  return grown;
}

}  // namespace

// ---- life ----

Tweens::Tweens() { SetCapacity(kDefaultTweenCapacity, kDefaultSequenceCapacity); }

// The default constructor runs first, so the pools exist before the engine can call Update. The
// handler captures this, which is why the destructor resets the subscription.
Tweens::Tweens(Engine& engine) : Tweens() {
  engine_ = &engine;
  stageHandler_ = engine.AddStageHandler(Stage::Tweens, [this] { Update(engine_->GetTime().FrameTime()); });
}

// Nothing runs at shutdown: what the callbacks reach may already be gone.
Tweens::~Tweens() { stageHandler_.Reset(); }

// ---- slots ----

void Tweens::SetCapacity(int tweens, int sequences) {
  // The comparison comes before the subtraction, so a smaller or negative request is ignored
  // instead of wrapping to a huge unsigned count.
  if (tweens > TweenCapacity()) tweens_.Grow(static_cast<std::size_t>(tweens) - tweens_.Size());
  if (sequences > SequenceCapacity()) sequences_.Grow(static_cast<std::size_t>(sequences) - sequences_.Size());
  // Ended entries stay in order_ until Remember drops them, so it gets twice as many places as
  // there are slots: 200 tweens and 50 sequences ask for 500.
  order_.reserve(2 * (tweens_.Size() + sequences_.Size()));
}

// One counter serves both pools and every Tweens object, so a number comes back only after the
// 32-bit range has wrapped. Zero is stepped over at the wrap and is never handed out.
std::uint32_t Tweens::NextGeneration() {
  static std::uint32_t next = 0;
  if (++next == 0) ++next;
  return next;
}

namespace {

// A free slot of the pool, growing it (and saying so) when it is full.
template <class Slot>
std::uint32_t TakeSlot(detail::SlotPool<Slot>& pool, const char* kind) {
  // Grow takes the number of slots to add, while GrowthOf returns the new total, hence the
  // subtraction.
  if (!pool.HasFree()) pool.Grow(GrowthOf(kind, pool.Size()) - pool.Size());
  return pool.Take();
}

}  // namespace

// The new generation is what makes handles to the slot's earlier tween fail in FindPlayback. It
// must be set before Remember, which copies it into the order entry.
std::uint32_t Tweens::AcquireTween() {
  const std::uint32_t index = TakeSlot(tweens_, "Tween");
  TweenSlot& slot = tweens_[index];
  slot.generation = NextGeneration();
  slot.state = SlotState::Active;
  Remember(index, slot.generation);
  return index;
}

std::uint32_t Tweens::AcquireSequence() {
  const std::uint32_t index = TakeSlot(sequences_, "Sequence");
  SequenceSlot& slot = sequences_[index];
  slot.generation = NextGeneration();
  slot.state = SlotState::Active;
  slot.ease = Ease::Linear;
  // Both pools count from their own start and share order_, so the sequence bit keeps sequence 3
  // apart from tween 3.
  Remember(index | TweenHandle::kSequenceBit, slot.generation);
  return index;
}

void Tweens::ReleaseTween(std::uint32_t index) {
  // Overwriting the slot destroys its callbacks and whatever they captured. It happens before
  // Give, so the pool gets back a slot with no leftovers.
  tweens_[index] = TweenSlot{};
  tweens_.Give(index);
}

void Tweens::ReleaseSequence(std::uint32_t index) {
  SequenceSlot& slot = sequences_[index];
  // The timeline keeps its storage for the next sequence of this slot.
  std::vector<TimelineEntry> timeline = std::move(slot.timeline);
  // clear destroys the entries and their callbacks but keeps the capacity. The vector is held in a
  // local because assigning a fresh slot would otherwise discard that storage.
  timeline.clear();
  slot = SequenceSlot{};
  slot.timeline = std::move(timeline);
  sequences_.Give(index);
}

void Tweens::Remember(std::uint32_t slot, std::uint32_t generation) {
  // Dropping ended entries keeps the list within its reserve; never while a pass walks it.
  if (order_.size() == order_.capacity() && iterationDepth_ == 0) {
    // erase_if keeps the remaining entries in sequence, so creation order survives. Besides ended
    // tweens it drops those that have joined a sequence, since these are no longer roots.
    std::erase_if(order_, [this](const OrderEntry& entry) { return !IsRoot(entry); });
  }
  // During a pass this may outgrow the reserve and move the vector, so a pass that runs callbacks
  // has to walk by index and copy each entry.
  order_.push_back({slot, generation});
}

// A root is a live sequence or a live tween without a parent. Sequences do not nest, so a live one
// always counts.
bool Tweens::IsRoot(const OrderEntry& entry) const {
  const TweenHandle handle{entry.slot, entry.generation};
  const Playback* playback = FindPlayback(handle);
  if (playback == nullptr) return false;
  return handle.IsSequence() || tweens_[handle.Index()].parent == kNoSlot;
}

Playback* Tweens::FindPlayback(TweenHandle handle) {
  return const_cast<Playback*>(static_cast<const Tweens&>(*this).FindPlayback(handle));
}

// Returns null unless the index is in range, the generation matches and the slot is active. If
// slot 3 was reused under generation 8, a handle to slot 3 with generation 7 finds nothing, even
// though the slot is busy.
const Playback* Tweens::FindPlayback(TweenHandle handle) const {
  if (!handle.IsSet()) return nullptr;
  const std::uint32_t index = handle.Index();
  const Playback* playback = nullptr;
  if (handle.IsSequence()) {
    if (index < sequences_.Size()) playback = &sequences_[index];
  } else if (index < tweens_.Size()) {
    playback = &tweens_[index];
  }
  if (playback == nullptr || playback->generation != handle.generation || !playback->IsActive()) return nullptr;
  return playback;
}

TweenSlot* Tweens::FindTween(TweenHandle handle) {
  if (handle.IsSequence()) return nullptr;
  // The downcast holds because the sequence bit, tested above, decides which pool FindPlayback
  // looked in. A null result stays null through the cast.
  return static_cast<TweenSlot*>(FindPlayback(handle));
}

SequenceSlot* Tweens::FindSequence(TweenHandle handle) {
  if (!handle.IsSequence()) return nullptr;
  return static_cast<SequenceSlot*>(FindPlayback(handle));
}

// ---- creation ----

TweenSlot& Tweens::NewTween(TweenProperty property, float duration, std::uint32_t& index) {
  index = AcquireTween();
  TweenSlot& slot = tweens_[index];
  slot.property = property;
  slot.duration = NonNegative(duration);
  return slot;
}

// Takes the generation from the slot as it stands now, so it suits only a slot that has just been
// acquired.
Tween Tweens::View(std::uint32_t index) { return Tween(this, {index, tweens_[index].generation}); }

Tween Tweens::Bind(Tween tween, const Object& owner) {
  if (TweenSlot* slot = FindTween(tween.Handle())) {
    slot->target = TweenTarget::Of(owner);
    // The life is kept apart from the target, so giving the tween another target later does not
    // lose track of the object it writes to.
    slot->subject = slot->target.life;
  }
  return tween;
}

// The meaning of end depends on the caller: a goal for moves and scales, an offset for punches,
// Euler degrees for some rotations. Callers fill in the remaining fields right after, before any
// update can see the slot.
Tween Tweens::NewTransformTween(Transform& transform, TweenProperty property, Vec3 end, float duration) {
  std::uint32_t index = 0;
  TweenSlot& slot = NewTween(property, duration, index);
  slot.transform = &transform;
  slot.target = TweenTarget::Of(transform);
  slot.subject = slot.target.life;
  slot.end = end;
  return View(index);
}

Tween Tweens::Move(Transform& transform, Vec3 end, float duration) {
  return NewTransformTween(transform, TweenProperty::Position, end, duration);
}

Tween Tweens::LocalMove(Transform& transform, Vec3 end, float duration) {
  return NewTransformTween(transform, TweenProperty::LocalPosition, end, duration);
}

Tween Tweens::MoveAxis(Transform& transform, Axis axis, float end, float duration) {
  Vec3 ends{0.0f};
  ends[static_cast<int>(axis)] = end;
  Tween tween = NewTransformTween(transform, TweenProperty::Position, ends, duration);
  // Sets one bit, so an axis numbered 1 gives the mask 2. The zeros in the other components of
  // ends are fillers, not goals.
  tweens_[tween.Handle().Index()].axisMask = static_cast<std::uint8_t>(1u << static_cast<int>(axis));
  return tween;
}

Tween Tweens::LocalMoveAxis(Transform& transform, Axis axis, float end, float duration) {
  Vec3 ends{0.0f};
  ends[static_cast<int>(axis)] = end;
  Tween tween = NewTransformTween(transform, TweenProperty::LocalPosition, ends, duration);
  tweens_[tween.Handle().Index()].axisMask = static_cast<std::uint8_t>(1u << static_cast<int>(axis));
  return tween;
}

Tween Tweens::Rotate(Transform& transform, Vec3 endEuler, float duration, RotateMode mode) {
  Tween tween = NewTransformTween(transform, TweenProperty::Rotation, endEuler, duration);
  TweenSlot& slot = tweens_[tween.Handle().Index()];
  // RotateQuaternion uses the same property but stores its goal in endRotation, so this flag tells
  // which of the two fields holds the end.
  slot.eulerEnd = true;
  slot.rotateMode = mode;
  return tween;
}

Tween Tweens::LocalRotate(Transform& transform, Vec3 endEuler, float duration, RotateMode mode) {
  Tween tween = NewTransformTween(transform, TweenProperty::LocalRotation, endEuler, duration);
  TweenSlot& slot = tweens_[tween.Handle().Index()];
  slot.eulerEnd = true;
  slot.rotateMode = mode;
  return tween;
}

Tween Tweens::RotateQuaternion(Transform& transform, Quat end, float duration) {
  Tween tween = NewTransformTween(transform, TweenProperty::Rotation, Vec3{0.0f}, duration);
  // The zero vector passed above is only a filler. eulerEnd is left unset, so the goal is this
  // quaternion.
  tweens_[tween.Handle().Index()].endRotation = end;
  return tween;
}

Tween Tweens::LocalRotateQuaternion(Transform& transform, Quat end, float duration) {
  Tween tween = NewTransformTween(transform, TweenProperty::LocalRotation, Vec3{0.0f}, duration);
  tweens_[tween.Handle().Index()].endRotation = end;
  return tween;
}

Tween Tweens::Scale(Transform& transform, Vec3 end, float duration) {
  return NewTransformTween(transform, TweenProperty::LocalScale, end, duration);
}

Tween Tweens::Scale(Transform& transform, float uniformEnd, float duration) {
  return Scale(transform, Vec3{uniformEnd}, duration);
}

namespace {
// Leaves end alone, where the punch methods have already stored the offset to swing by.
void SetPunch(TweenSlot& slot, int vibrato, float elasticity) {
  slot.shape = TweenShape::Punch;
  slot.vibrato = vibrato;
  slot.elasticity = elasticity;
}
}  // namespace

Tween Tweens::PunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
  Tween tween = NewTransformTween(transform, TweenProperty::LocalPosition, punch, duration);
  SetPunch(tweens_[tween.Handle().Index()], vibrato, elasticity);
  return tween;
}

Tween Tweens::PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
  Tween tween = NewTransformTween(transform, TweenProperty::LocalScale, punch, duration);
  SetPunch(tweens_[tween.Handle().Index()], vibrato, elasticity);
  return tween;
}

Tween Tweens::PunchRotation(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
  Tween tween = NewTransformTween(transform, TweenProperty::LocalRotation, punch, duration);
  TweenSlot& slot = tweens_[tween.Handle().Index()];
  SetPunch(slot, vibrato, elasticity);
  // The punch is an offset in degrees, so it needs the same flag as an Euler goal.
  slot.eulerEnd = true;
  return tween;
}

Tween Tweens::Jump(Transform& transform, Vec3 end, float power, int jumps, float duration, bool snapping) {
  Tween tween = NewTransformTween(transform, TweenProperty::Position, end, duration);
  TweenSlot& slot = tweens_[tween.Handle().Index()];
  slot.shape = TweenShape::Jump;
  slot.jumpPower = power;
  // Zero or negative counts become a single hop.
  slot.jumps = std::max(1, jumps);
  slot.snapping = snapping;
  return tween;
}

Tween Tweens::LocalJump(Transform& transform, Vec3 end, float power, int jumps, float duration, bool snapping) {
  Tween tween = NewTransformTween(transform, TweenProperty::LocalPosition, end, duration);
  TweenSlot& slot = tweens_[tween.Handle().Index()];
  slot.shape = TweenShape::Jump;
  slot.jumpPower = power;
  slot.jumps = std::max(1, jumps);
  slot.snapping = snapping;
  return tween;
}

// A float travels in the x component, so float and vector tweens share the same from and end
// fields. No target is set here, so kills by target cannot find the tween until it gets one.
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  std::uint32_t index = 0;
  TweenSlot& slot = NewTween(TweenProperty::FloatAccess, duration, index);
  slot.getFloat = std::move(getter);
  slot.setFloat = std::move(setter);
  slot.end.x = end;
  return View(index);
}

Tween Tweens::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration) {
  std::uint32_t index = 0;
  TweenSlot& slot = NewTween(TweenProperty::VectorAccess, duration, index);
  slot.getVector = std::move(getter);
  slot.setVector = std::move(setter);
  slot.end = end;
  return View(index);
}

Tween Tweens::To(const Object& owner, float& field, float end, float duration) {
  std::uint32_t index = 0;
  TweenSlot& slot = NewTween(TweenProperty::FloatField, duration, index);
  // Kept as a raw pointer, so the field must live as long as owner, whose life is the one watched.
  slot.floatField = &field;
  slot.target = TweenTarget::Of(owner);
  slot.subject = slot.target.life;
  slot.end.x = end;
  return View(index);
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue) {
  std::uint32_t index = 0;
  TweenSlot& slot = NewTween(TweenProperty::FloatAccess, duration, index);
  slot.setFloat = std::move(onValue);
  // The start value is given up front, so this tween has no getter to read it from.
  slot.hasFrom = true;
  slot.from.x = from;
  slot.end.x = to;
  return View(index);
}

// The wait is a delay in front of a tween of zero length, and the callback is held as its
// OnComplete.
Tween Tweens::DelayedCall(float seconds, std::function<void()> callback) {
  std::uint32_t index = 0;
  TweenSlot& slot = NewTween(TweenProperty::None, 0.0f, index);
  slot.delay = NonNegative(seconds);
  slot.onComplete = std::move(callback);
  return View(index);
}

Sequence Tweens::CreateSequence() {
  const std::uint32_t index = AcquireSequence();
  return Sequence(this, {index | TweenHandle::kSequenceBit, sequences_[index].generation});
}

// ---- sequence building ----

void Tweens::AddToSequence(TweenHandle sequence, std::optional<double> at, bool join, TweenHandle tween) {
  SequenceSlot* owner = FindSequence(sequence);
  if (owner == nullptr) return;
  if (owner->started) {
    Log::Warning("A sequence that has started takes no more tweens");
    return;
  }
  if (tween.IsSequence()) {
    Log::Warning("A sequence plays tweens, not other sequences");
    return;
  }
  TweenSlot* child = FindTween(tween);
  if (child == nullptr) return;
  // The elapsed test also catches a tween that is still waiting out its delay and so has not
  // started, but has already used up time.
  if (child->parent != kNoSlot || child->started || child->elapsed > 0.0) {
    Log::Warning("Only a tween that has not played yet, and belongs to no sequence, can join a sequence");
    return;
  }
  // A sequence has an end, so an endless tween plays once in it.
  if (child->loops < 0) child->loops = 1;
  // An explicit time wins, a join shares the start of the latest addition, and an append begins at
  // the end. Appending A of 1 s and B of 2 s to an empty sequence starts them at 0 and 1 and puts
  // the end at 3. Joining C of 0.5 s then starts it at 1 and leaves the end at 3.
  const double start = at.has_value() ? std::max(0.0, *at) : (join ? owner->lastStart : owner->end);
  TimelineEntry entry;
  entry.start = start;
  entry.tween = tween.Index();
  // upper_bound places the entry after those with the same start, so the timeline stays sorted and
  // equal times keep the order in which they were added.
  const auto place = std::upper_bound(owner->timeline.begin(), owner->timeline.end(), start,
                                      [](double time, const TimelineEntry& existing) { return time < existing.start; });
  owner->timeline.insert(place, std::move(entry));
  owner->lastStart = start;
  owner->end = std::max(owner->end, start + child->TotalTime());
  // From here on IsRoot is false for the tween: its own order entry is skipped, and Kill on its
  // handle does nothing.
  child->parent = sequence.Index();
}

void Tweens::AddCallback(TweenHandle sequence, std::optional<double> at, std::function<void()> callback) {
  SequenceSlot* owner = FindSequence(sequence);
  if (owner == nullptr || !callback) return;
  if (owner->started) {
    Log::Warning("A sequence that has started takes no more callbacks");
    return;
  }
  const double start = at.has_value() ? std::max(0.0, *at) : owner->end;
  TimelineEntry entry;
  entry.start = start;
  entry.callback = std::move(callback);
  const auto place = std::upper_bound(owner->timeline.begin(), owner->timeline.end(), start,
                                      [](double time, const TimelineEntry& existing) { return time < existing.start; });
  owner->timeline.insert(place, std::move(entry));
  // A tween joined next therefore starts together with this callback. The callback has no length,
  // so it moves the end only when placed beyond it.
  owner->lastStart = start;
  owner->end = std::max(owner->end, start);
}

void Tweens::ShiftSequence(TweenHandle sequence, double seconds) {
  SequenceSlot* owner = FindSequence(sequence);
  if (owner == nullptr || owner->started || !(seconds > 0.0)) return;
  for (TimelineEntry& entry : owner->timeline) entry.start += seconds;
  owner->end += seconds;
  owner->lastStart += seconds;
}

// Reads each child's TotalTime again, so a child that grew longer after it was added is counted.
// The result never falls below the stored end, even if a child became shorter.
double Tweens::SequenceEnd(const SequenceSlot& sequence) const {
  double end = sequence.end;
  for (const TimelineEntry& entry : sequence.timeline) {
    if (entry.tween == kNoSlot) continue;
    end = std::max(end, entry.start + tweens_[entry.tween].TotalTime());
  }
  return end;
}

// ---- control ----

bool Tweens::IsActive(TweenHandle handle) const {
  const Playback* playback = FindPlayback(handle);
  if (playback == nullptr) return false;
  // A slot can still be held after its object is destroyed, so the life is checked too and such a
  // tween or sequence already counts as ended.
  if (handle.IsSequence()) return !SequenceLifeGone(static_cast<const SequenceSlot&>(*playback));
  return !playback->LifeGone();
}

void Tweens::Kill(TweenHandle handle, bool complete) {
  if (FindPlayback(handle) == nullptr) return;
  const std::uint32_t index = handle.Index();
  if (handle.IsSequence()) {
    // A lost life is tested before complete, because completing would write the end value to an
    // object that no longer exists.
    if (SequenceLifeGone(sequences_[index])) {
      DiscardSequence(index);
    } else if (complete) {
      CompleteAndKill(handle);
    } else {
      FinishSequence(index, false);
    }
    return;
  }
  // A child's slot belongs to its sequence's timeline, so it cannot be ended on its own.
  if (tweens_[index].parent != kNoSlot) return;
  if (tweens_[index].LifeGone()) {
    DiscardTween(index);
  } else if (complete) {
    CompleteAndKill(handle);
  } else {
    FinishTween(index, false);
  }
}

// One matching child is enough, so killing by a target ends the whole sequence, including its
// tweens of other objects. Callback entries have no tween, so they are ruled out before the pool
// is indexed.
bool Tweens::SequenceAnimates(const SequenceSlot& sequence, const void* key) const {
  if (sequence.target.Matches(key)) return true;
  return std::any_of(sequence.timeline.begin(), sequence.timeline.end(), [&](const TimelineEntry& entry) {
    return entry.tween != kNoSlot && tweens_[entry.tween].target.Matches(key);
  });
}

int Tweens::Kill(const TweenTarget& target, bool complete) {
  const void* key = target.key;
  // A target without a key matches nothing, rather than every tween that has no target.
  if (key == nullptr) return 0;
  if (++nextKillMark_ == 0) ++nextKillMark_;
  const std::uint32_t mark = nextKillMark_;
  // Marking runs no callbacks, so the list cannot change under this loop.
  for (const OrderEntry& entry : order_) {
    if (!IsRoot(entry)) continue;
    const TweenHandle handle{entry.slot, entry.generation};
    if (handle.IsSequence()) {
      SequenceSlot& sequence = sequences_[handle.Index()];
      if (SequenceAnimates(sequence, key)) sequence.killMark = mark;
    } else {
      TweenSlot& tween = tweens_[handle.Index()];
      if (tween.target.Matches(key)) tween.killMark = mark;
    }
  }
  return KillMarked(mark, complete);
}

int Tweens::Kill(const Transform& target, bool complete) {
  // Matching compares only keys, so the life is left empty.
  return Kill(TweenTarget{TweenTarget::KeyOf(target), {}}, complete);
}

int Tweens::Kill(const Object& target, bool complete) {
  return Kill(TweenTarget{TweenTarget::KeyOf(target), {}}, complete);
}

// Covers the roots alive at the time of the call; tweens that the resulting callbacks create are
// left running.
int Tweens::KillAll(bool complete) {
  if (++nextKillMark_ == 0) ++nextKillMark_;
  const std::uint32_t mark = nextKillMark_;
  for (const OrderEntry& entry : order_) {
    if (Playback* playback = IsRoot(entry) ? FindPlayback({entry.slot, entry.generation}) : nullptr) {
      playback->killMark = mark;
    }
  }
  return KillMarked(mark, complete);
}

int Tweens::KillMarked(std::uint32_t mark, bool complete) {
  // Marked first, killed second: the callbacks of one kill may make or end
  // other tweens, and a tween made meanwhile carries no mark.
  ++iterationDepth_;
  int killed = 0;
  // The size is read again each round because callbacks may append entries. The raised
  // iterationDepth_ stops Remember from compacting the list, which would shift entries past i.
  for (std::size_t i = 0; i < order_.size(); ++i) {
    const OrderEntry entry = order_[i];
    // An earlier kill's callback may have ended this entry or put it into a sequence, so it is
    // checked again even though it was a root when marked.
    if (!IsRoot(entry)) continue;
    const TweenHandle handle{entry.slot, entry.generation};
    if (FindPlayback(handle)->killMark != mark) continue;
    // Roots whose object is gone are counted too, although Kill merely discards them.
    ++killed;
    Kill(handle, complete);
  }
  --iterationDepth_;
  return killed;
}

bool Tweens::IsTweening(const TweenTarget& target) const {
  const void* key = target.key;
  if (key == nullptr) return false;
  for (const OrderEntry& entry : order_) {
    if (!IsRoot(entry)) continue;
    const TweenHandle handle{entry.slot, entry.generation};
    if (handle.IsSequence()) {
      const SequenceSlot& sequence = sequences_[handle.Index()];
      // Unlike the kill by target, this leaves out sequences whose life is gone, in line with
      // IsActive.
      if (SequenceAnimates(sequence, key) && !SequenceLifeGone(sequence)) return true;
    } else {
      const TweenSlot& tween = tweens_[handle.Index()];
      if (tween.target.Matches(key) && !tween.LifeGone()) return true;
    }
  }
  return false;
}

bool Tweens::IsTweening(const Transform& target) const {
  return IsTweening(TweenTarget{TweenTarget::KeyOf(target), {}});
}

bool Tweens::IsTweening(const Object& target) const { return IsTweening(TweenTarget{TweenTarget::KeyOf(target), {}}); }

// ---- callbacks ----

void Tweens::ReportCallbackError(const std::exception_ptr& error) {
  // A Tweens updated by hand has no engine, so its errors go straight to the log.
  if (engine_ != nullptr) {
    engine_->ReportError(error);
  } else {
    Log::Exception(error);
  }
}

// The holder is emptied before the call, so a callback that leads back here cannot run twice, and
// the local keeps the function alive if the slot is cleared meanwhile.
void Tweens::CallOnce(std::function<void()>& held) {
  if (!held) return;
  std::function<void()> call = std::move(held);
  held = nullptr;
  Guard(call);
}

bool Tweens::CallHeld(std::function<void()>& held, const Playback& owner, std::uint32_t generation) {
  // With nothing to run, the caller still learns whether its tween is alive.
  if (!held) return owner.generation == generation && owner.IsActive();
  // Moved out for the call, so that the callback may end its own tween (which
  // clears the slot) without destroying the function while it runs.
  std::function<void()> call = std::move(held);
  held = nullptr;
  Guard(call);
  // Being active is not enough, since the callback may have freed the slot and a new tween may
  // have taken it. If generation 7 was called and the slot now holds 8, this is false and the new
  // tween's callback is left alone.
  const bool alive = owner.generation == generation && owner.IsActive();
  // A callback that installed a replacement for itself leaves held filled, and the replacement is
  // kept.
  if (alive && !held) held = std::move(call);
  return alive;
}

}  // namespace platform
