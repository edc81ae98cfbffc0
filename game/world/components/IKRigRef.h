#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"
#include "platform/tween/TweenHandle.h"

namespace game {

// An animation rig; read by no system. The rig parts are the objects that carry them.
struct IKRigRef {
  platform::ObjRef<platform::GameObject> rigBuilder;
  platform::ObjRef<platform::GameObject> headConstraint;
  platform::ObjRef<platform::GameObject> spineConstraint;
  platform::ObjRef<platform::GameObject> rigBody;
  platform::ObjRef<platform::GameObject> rigArm;
  platform::ObjRef<platform::GameObject> bodyTarget;
  platform::ObjRef<platform::GameObject> armTarget;

  // State: not authored; starts empty and is filled by the completion hook or by systems.
  platform::TweenHandle tweener;  // the rig's running tween

 private:
  static const platform::Registered registration_;
};

// Authors IKRigRef on a scene object; read in scene files as "_IKRigRef".
class IKRigRefWrapper final : public brevix::BXComponent<IKRigRef> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
