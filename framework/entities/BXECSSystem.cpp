/*
 * Adapts the system list's init and run calls to Setup and Tick, taking the container from the
 * list's shared object.
 */
#include "framework/entities/BXECSSystem.h"

#include <stdexcept>

namespace brevix {

const platform::Registered BXECSSystem::registration_ =
    platform::Reflect<BXECSSystem>("BXECSSystem").Base<IBXInjectable>().Register();

void BXECSSystem::Init(platform::ecs::Systems& systems) {
  IBXContainer* container = systems.GetShared<IBXContainer>();
  if (container == nullptr)
    throw std::logic_error("A BXECSSystem needs the container as its system list's shared object");
  // Injection comes before Setup so that overrides can already use their injected members.
  container->Inject(this);
  Setup(systems, *container);
}

void BXECSSystem::Run(platform::ecs::Systems& systems) { Tick(systems); }

}  // namespace brevix
