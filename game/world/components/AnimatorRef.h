#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/animation/IAnimator.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"

namespace game {

// The entity's animator, whose parameters the systems set.
struct AnimatorRef {
  platform::ObjRef<platform::animation::IAnimator> instance;

 private:
  static const platform::Registered registration_;
};

// Authors AnimatorRef on a scene object; read in scene files as "_AnimatorRef".
class AnimatorRefWrapper final : public brevix::BXComponent<AnimatorRef> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
