#pragma once

#include "framework/core/context/BXView.h"
#include "framework/entities/BXTrigger3DEvents.h"
#include "framework/entities/IBXEntitySetup.h"
#include "framework/entities/ProviderEventPools.h"
#include "platform/ecs/Pool.h"
#include "platform/physics/ContactListeners.h"

namespace brevix {

// Turns the physics engine's trigger callbacks on its object into
// BXTrigger3D_Enter, _Stay and _Exit on the object's entity, each listing the
// entities of the other colliders. The callbacks come after the simulation,
// so the next run of the physics-step list reads them. Contacts with unmapped
// objects, and any contact while the own entity is dead, are ignored. Needs a
// BXEntity on its object.
class BXTriggerEventsProvider : public BXView, public IBXEntitySetup, public platform::ITriggerListener {
 public:
  void Setup(platform::ecs::World& world, platform::ecs::PackedEntity packedEntity) override;

  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 private:
  template <class Event>
  void Report(platform::ecs::Pool<Event>* pool, const platform::Collider& other);

  ProviderEventPools<BXTrigger3D_Enter, BXTrigger3D_Stay, BXTrigger3D_Exit> events_;

  static const platform::Registered registration_;
};

}  // namespace brevix
