#include "framework/entities/RigidbodyRef.h"
#include "framework/entities/TagRefWrapper.h"

namespace brevix {

const platform::Registered RigidbodyRef::registration_ =
    platform::Reflect<RigidbodyRef>("RigidbodyRef").Field("instance", &RigidbodyRef::instance).Register();
const platform::Registered _RigidbodyRef::registration_ = RegisterComponentWrapper<_RigidbodyRef>("RigidbodyRef");
const platform::Registered _TagRef::registration_ = RegisterComponentWrapper<_TagRef>("TagRef");

}  // namespace brevix
