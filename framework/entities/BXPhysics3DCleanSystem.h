#pragma once

#include "framework/entities/BXCollision3DEvents.h"
#include "framework/entities/BXTrigger3DEvents.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"
#include "platform/ecs/System.h"
#include "platform/ecs/Systems.h"

namespace brevix {

// The last system of the physics-step list: deletes every trigger and
// collision event component, so each event is seen by one run of the list.
class BXPhysics3DCleanSystem final : public platform::ecs::IInitSystem, public platform::ecs::IRunSystem {
 public:
  void Init(platform::ecs::Systems& systems) override;
  void Run(platform::ecs::Systems& systems) override;

 private:
  template <class Event>
  struct Slot {
    platform::ecs::Filter* filter = nullptr;
    platform::ecs::Pool<Event>* pool = nullptr;
  };

  template <class Event>
  static void Prepare(platform::ecs::World& world, Slot<Event>& slot);
  template <class Event>
  static void DeleteAll(Slot<Event>& slot);

  platform::ecs::World* _world = nullptr;
  Slot<BXTrigger3D_Enter> _triggerEnter;
  Slot<BXTrigger3D_Stay> _triggerStay;
  Slot<BXTrigger3D_Exit> _triggerExit;
  Slot<BXCollision3D_Enter> _collisionEnter;
  Slot<BXCollision3D_Stay> _collisionStay;
  Slot<BXCollision3D_Exit> _collisionExit;
};

}  // namespace brevix
