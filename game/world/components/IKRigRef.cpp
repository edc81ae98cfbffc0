/*
 * Registers the animation rig's references and their wrapper. The rig parts and targets are all
 * reflected as scene objects, while the running tween is left out because it exists only at run
 * time.
 */
#include "game/world/components/IKRigRef.h"

namespace game {

// Each string is the reflected name and is separate from the member pointer, so renaming a member
// does not rename its field.
const platform::Registered IKRigRef::registration_ = platform::Reflect<IKRigRef>("IKRigRef")
                                                         .Field("rigBuilder", &IKRigRef::rigBuilder)
                                                         .Field("headConstraint", &IKRigRef::headConstraint)
                                                         .Field("spineConstraint", &IKRigRef::spineConstraint)
                                                         .Field("rigBody", &IKRigRef::rigBody)
                                                         .Field("rigArm", &IKRigRef::rigArm)
                                                         .Field("bodyTarget", &IKRigRef::bodyTarget)
                                                         .Field("armTarget", &IKRigRef::armTarget)
                                                         .Register();
const platform::Registered IKRigRefWrapper::registration_ =
    brevix::RegisterComponentWrapper<IKRigRefWrapper>("IKRigRef");

}  // namespace game
