/*
 * Carries out the chained calls that configure tweens and sequences. A handle object holds an
 * owner and a handle, and each call looks the slot up again through the owner, so no slot pointer
 * is kept between calls. Settings common to both kinds go into the Playback, while those of a
 * plain tween go into its TweenSlot. Setters on a handle that has no owner or finds no slot change
 * nothing and still return a handle, so a chain can go on.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/tween/Tweens.h"

namespace platform {

// Gives null both for a missing owner and for a handle the owner does not find, so the setters
// need only one check.
template <class Self>
detail::Playback* TweenControl<Self>::Find() const {
  return owner_ == nullptr ? nullptr : owner_->FindPlayback(handle_);
}

template <class Self>
bool TweenControl<Self>::IsActive() const {
  return owner_ != nullptr && owner_->IsActive(handle_);
}

template <class Self>
Self TweenControl<Self>::SetEase(Ease ease, float overshoot) const {
  if (detail::Playback* playback = Find()) {
    playback->ease = ease;
    playback->overshoot = overshoot;
  }
  return Me();
}

template <class Self>
Self TweenControl<Self>::SetDelay(float seconds) const {
  // The comparison turns negative and NaN delays into 0.
  if (detail::Playback* playback = Find()) playback->delay = seconds > 0.0f ? seconds : 0.0;
  return Me();
}

template <class Self>
Self TweenControl<Self>::SetLoops(int loops, LoopType type) const {
  if (detail::Playback* playback = Find()) {
    // Any negative count is stored as -1 and 0 is raised to 1: -5 becomes -1, 0 becomes 1, 3 stays
    // 3.
    playback->loops = loops < 0 ? -1 : std::max(1, loops);
    playback->loopType = type;
  }
  return Me();
}

template <class Self>
Self TweenControl<Self>::SetUpdate(UpdateTime time) const {
  if (detail::Playback* playback = Find()) playback->updateTime = time;
  return Me();
}

template <class Self>
Self TweenControl<Self>::SetTarget(const Object& target) const {
  if (detail::Playback* playback = Find()) playback->target = TweenTarget::Of(target);
  return Me();
}

template <class Self>
Self TweenControl<Self>::SetTarget(const Transform& target) const {
  if (detail::Playback* playback = Find()) playback->target = TweenTarget::Of(target);
  return Me();
}

template <class Self>
Self TweenControl<Self>::SetLink(const Object& owner) const {
  // Stores what Life() returns, apart from `target`: setting a link leaves the target alone, and
  // the reverse.
  if (detail::Playback* playback = Find()) playback->link = owner.Life();
  return Me();
}

template <class Self>
Self TweenControl<Self>::OnComplete(std::function<void()> callback) const {
  // Assignment replaces the callback set before, so a playback holds one of each kind.
  if (detail::Playback* playback = Find()) playback->onComplete = std::move(callback);
  return Me();
}

template <class Self>
Self TweenControl<Self>::OnKill(std::function<void()> callback) const {
  if (detail::Playback* playback = Find()) playback->onKill = std::move(callback);
  return Me();
}

template <class Self>
Self TweenControl<Self>::OnStepComplete(std::function<void()> callback) const {
  if (detail::Playback* playback = Find()) playback->onStepComplete = std::move(callback);
  return Me();
}

template <class Self>
Self TweenControl<Self>::OnUpdate(std::function<void()> callback) const {
  if (detail::Playback* playback = Find()) playback->onUpdate = std::move(callback);
  return Me();
}

template <class Self>
void TweenControl<Self>::Kill(bool complete) const {
  if (owner_ != nullptr) owner_->Kill(handle_, complete);
}

// The member templates are defined in this source file, so other files can link only to the
// instantiations made here. Another handle type built on TweenControl needs its own line.
template class TweenControl<Tween>;
template class TweenControl<Sequence>;

Tween Tween::SetRelative(bool relative) const {
  // `relative` belongs to the TweenSlot and not to the Playback, hence FindTween here in place of
  // Find.
  if (detail::TweenSlot* tween = owner_ == nullptr ? nullptr : owner_->FindTween(handle_)) tween->relative = relative;
  return *this;
}

Tween Tween::SetSnapping(bool snapping) const {
  if (detail::TweenSlot* tween = owner_ == nullptr ? nullptr : owner_->FindTween(handle_)) tween->snapping = snapping;
  return *this;
}

Sequence Sequence::Append(TweenHandle tween) const {
  // Append, Join and Insert share one call and differ in two arguments: no time and false here, no
  // time and true for Join, a time and false for Insert.
  if (owner_ != nullptr) owner_->AddToSequence(handle_, std::nullopt, false, tween);
  return *this;
}

Sequence Sequence::Join(TweenHandle tween) const {
  if (owner_ != nullptr) owner_->AddToSequence(handle_, std::nullopt, true, tween);
  return *this;
}

Sequence Sequence::Insert(float time, TweenHandle tween) const {
  if (owner_ != nullptr) owner_->AddToSequence(handle_, static_cast<double>(time), false, tween);
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  if (detail::SequenceSlot* sequence = owner_ == nullptr ? nullptr : owner_->FindSequence(handle_)) {
    // An interval is ignored once the sequence has started, and so is a length that is zero,
    // negative or NaN.
    if (!sequence->started && seconds > 0.0f) {
      // Must come before `end` grows, as it records where the interval begins: with `end` at 2,
      // adding 0.5 leaves `lastStart` at 2 and `end` at 2.5.
      sequence->lastStart = sequence->end;
      sequence->end += seconds;
    }
  }
  return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
  if (owner_ != nullptr) owner_->ShiftSequence(handle_, seconds);
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
  // Without a time the owner chooses the position; InsertCallback passes one through the same
  // call.
  if (owner_ != nullptr) owner_->AddCallback(handle_, std::nullopt, std::move(callback));
  return *this;
}

Sequence Sequence::InsertCallback(float time, std::function<void()> callback) const {
  if (owner_ != nullptr) owner_->AddCallback(handle_, static_cast<double>(time), std::move(callback));
  return *this;
}

float Sequence::Duration() const {
  detail::SequenceSlot* sequence = owner_ == nullptr ? nullptr : owner_->FindSequence(handle_);
  // A found sequence implies an owner, so `owner_` needs no second check. The end is worked out in
  // the owner's terms and narrowed to float only here.
  return sequence == nullptr ? 0.0f : static_cast<float>(owner_->SequenceEnd(*sequence));
}

}  // namespace platform
