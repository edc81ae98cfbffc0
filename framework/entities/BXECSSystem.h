#pragma once

#include "framework/core/injection/IBXContainer.h"
#include "framework/core/injection/IBXInjectable.h"
#include "platform/core/Object.h"
#include "platform/ecs/System.h"
#include "platform/ecs/Systems.h"

namespace brevix {

// Base of the game's systems. The list's shared object must be the container,
// given as IBXContainer*. When the list is initialised the system is injected
// from that container (its registered marked members), then Setup runs once:
// the place to take the world, build filters, fetch pools and resolve
// services. Tick runs on every run of the list.
class BXECSSystem : public platform::Object,
                    public IBXInjectable,
                    public platform::ecs::IInitSystem,
                    public platform::ecs::IRunSystem {
 public:
  void Init(platform::ecs::Systems& systems) override;
  void Run(platform::ecs::Systems& systems) override;

  virtual void Setup(platform::ecs::Systems& /*systems*/, IBXContainer& /*container*/) {}
  virtual void Tick(platform::ecs::Systems& /*systems*/) {}

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
