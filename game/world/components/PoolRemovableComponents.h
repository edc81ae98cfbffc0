/*
 * Fixes at compile time which components a pooled object's entity loses on its return. The list
 * holds types only; PoolRemovableComponents.cpp unpacks it and registers each entry with the pools
 * during static initialisation, so a type missing here is not registered by that code. Each entry
 * must satisfy both the Component constraint here and the PoolRemovable constraint there.
 */
#pragma once

#include <cstddef>

#include "game/world/components/CanBeUpgraded.h"
#include "game/world/components/CanDropResource.h"
#include "game/world/components/CanInteract.h"
#include "game/world/components/CraftHitEvent.h"
#include "game/world/components/CraftResourceDropped.h"
#include "game/world/components/CraftResourcePicked.h"
#include "game/world/components/CraftResourcePointEmpty.h"
#include "game/world/components/CraftResourceReady.h"
#include "game/world/components/Destroy.h"
#include "game/world/components/GetCraftHit.h"
#include "game/world/components/HasID.h"
#include "game/world/components/IgnoreSorting.h"
#include "game/world/components/InventoryResourceDropInProgress.h"
#include "game/world/components/InventoryResourceDropStarted.h"
#include "game/world/components/IsCharacterPickResource.h"
#include "game/world/components/IsCrafted.h"
#include "game/world/components/IsCrafting.h"
#include "game/world/components/IsDropping.h"
#include "game/world/components/IsLoaded.h"
#include "game/world/components/IsMoving.h"
#include "game/world/components/LockControl.h"
#include "game/world/components/NeedSave.h"
#include "game/world/components/RiseEndEvent.h"
#include "game/world/components/Spawned.h"
#include "platform/ecs/ComponentType.h"

namespace game {

// An empty type whose parameter pack is its whole content; passing an instance to a function
// template lets the compiler deduce the pack.
template <platform::ecs::Component... T>
struct ComponentList {
  static constexpr std::size_t kCount = sizeof...(T);
};

// Exactly the components an object's entity loses when the object goes back
// to its pool; every other component stays with the pooled object.
using PoolRemovableComponents =
    ComponentList<CanBeUpgraded, CanDropResource, CanInteract, CraftHitEvent, CraftResourceDropped, CraftResourcePicked,
                  CraftResourcePointEmpty, CraftResourceReady, Destroy, GetCraftHit, HasID, IgnoreSorting,
                  InventoryResourceDropInProgress, InventoryResourceDropStarted, IsCharacterPickResource, IsCrafted,
                  IsCrafting, IsDropping, IsLoaded, IsMoving, LockControl, NeedSave, RiseEndEvent, Spawned>;
// Adding or removing an entry stops the build until this number is changed too. Swapping one type
// for another keeps the count at 24 and passes unnoticed.
static_assert(PoolRemovableComponents::kCount == 24, "the pools take exactly 24 component types off a released entity");

}  // namespace game
