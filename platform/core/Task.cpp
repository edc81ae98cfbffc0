/*
 * Captures an owner's life record and its engine's scheduler for BindOwner.
 */
#include "platform/core/Task.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

BindOwner::BindOwner(const GameObject& owner) : life(owner.Life()), scheduler(&owner.GetEngine().Tasks()) {}

// A behaviour without an owner leaves the scheduler null, so the task stays where it was.
BindOwner::BindOwner(const Behaviour& owner)
    : life(owner.Life()), scheduler(owner.HasOwner() ? &owner.GetGameObject().GetEngine().Tasks() : nullptr) {}

}  // namespace platform
