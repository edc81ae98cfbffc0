#pragma once

#include "framework/core/context/BXView.h"
#include "framework/entities/BXCollision3DEvents.h"
#include "framework/entities/IBXEntitySetup.h"
#include "framework/entities/ProviderEventPools.h"
#include "platform/ecs/Pool.h"
#include "platform/physics/ContactListeners.h"

namespace brevix {

// Turns the physics engine's collision callbacks on its object into
// BXCollision3D_Enter, _Stay and _Exit on the object's entity: the other
// entities, each with the first contact record that brought it in. Contacts
// with unmapped objects, and any contact while the own entity is dead, are
// ignored. Needs a BXEntity on its object.
class BXCollisionEventsProvider : public BXView, public IBXEntitySetup, public platform::ICollisionListener {
 public:
  void Setup(platform::ecs::World& world, platform::ecs::PackedEntity packedEntity) override;

  void OnCollisionEnter(const platform::Collision& collision) override;
  void OnCollisionStay(const platform::Collision& collision) override;
  void OnCollisionExit(const platform::Collision& collision) override;

 private:
  template <class Event>
  void Report(platform::ecs::Pool<Event>* pool, const platform::Collision& collision);

  ProviderEventPools<BXCollision3D_Enter, BXCollision3D_Stay, BXCollision3D_Exit> events_;

  static const platform::Registered registration_;
};

}  // namespace brevix
