/*
 * Keeps a behaviour's enabled flag and passes its changes to the engine, which decides whether
 * OnEnable or OnDisable is due.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

const Registered Behaviour::registration_ = Reflect<Behaviour>("Behaviour").Register();

Transform& Behaviour::GetTransform() const { return owner_->GetTransform(); }

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  GameObject::NoteChange();
  // Without an owner just the flag changes.
  if (owner_ != nullptr) owner_->GetEngine().RefreshBehaviour(*this);
}

bool Behaviour::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ != nullptr && owner_->ActiveInHierarchy();
}

}  // namespace platform
