/*
 * Registers the rigid body component with its field, and the wrappers that author the rigid body
 * and tag components.
 */
#include "framework/entities/RigidbodyRef.h"
#include "framework/entities/TagRefWrapper.h"

namespace brevix {

const platform::Registered RigidbodyRef::registration_ =
    platform::Reflect<RigidbodyRef>("RigidbodyRef").Field("instance", &RigidbodyRef::instance).Register();
// The name passed is the component's, not the wrapper class's.
const platform::Registered RigidbodyRefWrapper::registration_ =
    RegisterComponentWrapper<RigidbodyRefWrapper>("RigidbodyRef");
const platform::Registered TagRefWrapper::registration_ = RegisterComponentWrapper<TagRefWrapper>("TagRef");

}  // namespace brevix
