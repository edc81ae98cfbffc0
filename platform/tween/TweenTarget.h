#pragma once

#include <memory>

#include "platform/core/Object.h"

namespace platform {

class Transform;

// What a tween animates, for kill and "is tweening" by target, and whose life
// bounds the tween: a tween whose target is destroyed is dropped unfinished.
// A transform counts as its scene object, so the two name the same target.
struct TweenTarget {
  const void* key = nullptr;
  std::shared_ptr<ObjectLife> life;

  [[nodiscard]] static TweenTarget Of(const Object& object);
  [[nodiscard]] static TweenTarget Of(const Transform& transform);
  // The key alone, for lookups that need no life token.
  [[nodiscard]] static const void* KeyOf(const Object& object) { return static_cast<const void*>(&object); }
  [[nodiscard]] static const void* KeyOf(const Transform& transform);

  [[nodiscard]] bool IsSet() const { return key != nullptr; }
  [[nodiscard]] bool IsGone() const { return life != nullptr && !life->alive; }
  // Same target, and still alive: an address alone may have been reused.
  [[nodiscard]] bool Matches(const void* otherKey) const { return key != nullptr && key == otherKey && !IsGone(); }
};

}  // namespace platform
