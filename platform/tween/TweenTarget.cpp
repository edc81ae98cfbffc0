/*
 * Reduces a transform to its game object, cast to Object before the address is taken, so Of and
 * KeyOf give the same key.
 */
#include "platform/tween/TweenTarget.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace platform {

TweenTarget TweenTarget::Of(const Object& object) { return {KeyOf(object), object.Life()}; }

TweenTarget TweenTarget::Of(const Transform& transform) {
  return Of(static_cast<const Object&>(transform.GetGameObject()));
}

const void* TweenTarget::KeyOf(const Transform& transform) {
  return KeyOf(static_cast<const Object&>(transform.GetGameObject()));
}

}  // namespace platform
