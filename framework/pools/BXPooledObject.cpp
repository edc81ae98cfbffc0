#include "framework/pools/BXPooledObject.h"

#include "platform/core/GameObject.h"

namespace brevix {

const platform::Registered BXPooledObject::registration_ =
    platform::Reflect<BXPooledObject>("BXPooledObject").Base<platform::Behaviour>().Register();

void BXPooledObject::OnDestroyed() {
  // Only the object's own end counts; this behaviour alone going away changes nothing.
  if (!GetGameObject().IsDestroying()) return;
  if (const std::shared_ptr<const Forget> forget = _forget.lock()) (*forget)(GetGameObject().InstanceId());
}

}  // namespace brevix
