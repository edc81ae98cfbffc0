/*
 * Turns a polled overlap query into enter, stay and exit events by comparing each step's hits with
 * a table of tracked entities. A step clears the marks, lets the subclass fill the collider array
 * and Count, then sorts the hits and updates the table. The table alone carries over between
 * steps; the three sets are rebuilt each time.
 */
#include "framework/entities/BXTriggerCastEventsProvider.h"

#include <algorithm>

#include "framework/entities/BXEntityMappingService.h"
#include "framework/entities/SetExtensions.h"
#include "platform/core/Engine.h"

namespace brevix {

const platform::Registered BXTriggerCastEventsProvider::registration_ =
    platform::Reflect<BXTriggerCastEventsProvider>("BXTriggerCastEventsProvider")
        .Base<BXView>()
        .Base<IBXEntitySetup>()
        .Field("hitCount", &BXTriggerCastEventsProvider::hitCount)
        .Field("layerMask", &BXTriggerCastEventsProvider::layerMask)
        .Register();

void BXTriggerCastEventsProvider::Setup(platform::ecs::World& world, platform::ecs::PackedEntity packedEntity) {
  events_.Take(world, packedEntity);
  // A negative count is authored nonsense; it finds nothing.
  const auto room = static_cast<std::size_t>(std::max(hitCount, 0));
  // Sized rather than reserved, because ResultRoom hands out a span over existing elements.
  _colliders.assign(room, nullptr);
  Count = 0;
  _entitiesDictionary.reserve(room);
  _enterHashSet.Reserve(room);
  _stayHashSet.Reserve(room);
  _exitHashSet.Reserve(room);
}

void BXTriggerCastEventsProvider::OnFixedUpdate() {
  const auto own = events_.Own();
  // With the own entity dead the step ends before anything is cleared or queried, so the tracking
  // stays as it was.
  if (!own) return;
  ClearData();
  CheckColliders();
  CheckEvents(*own);
}

void BXTriggerCastEventsProvider::ClearData() {
  _enterHashSet.Clear();
  _stayHashSet.Clear();
  _exitHashSet.Clear();
  // Only the marks are reset; dropping the entries would make every entity still inside count as
  // new.
  for (Tracked& tracked : _entitiesDictionary) tracked.seen = false;
}

void BXTriggerCastEventsProvider::CheckEvents(platform::ecs::Entity entity) {
  for (std::size_t i = 0; i < Count; ++i) {
    const platform::Collider* collider = _colliders[i];
    if (collider == nullptr) continue;
    platform::ecs::PackedEntity found;
    // Colliders of unmapped objects are skipped, but a mapped handle is taken without a liveness
    // test.
    if (!BXEntityMappingService::GetEntityPacked(collider->GetGameObject(), events_.world, found)) continue;
    // A mask that takes in the provider's own layer finds its own colliders; it is not its own other.
    if (found == events_.own) continue;
    auto tracked = std::find_if(_entitiesDictionary.begin(), _entitiesDictionary.end(),
                                [&](const Tracked& t) { return t.entity == found; });
    if (tracked != _entitiesDictionary.end()) {
      _stayHashSet.Add(found);
      tracked->seen = true;
    } else {
      _enterHashSet.Add(found);
      // The new entry is visible to the rest of this loop, so a second collider of the same entity
      // in this step also puts it in the stay set.
      _entitiesDictionary.push_back({found, true});
    }
  }

  // With A and B tracked and B and C found, B stays, C enters and A, still unmarked, exits; the
  // table then holds B and C.
  for (const Tracked& tracked : _entitiesDictionary) {
    if (!tracked.seen) _exitHashSet.Add(tracked.entity);
  }
  // Must follow the exit loop, which needs the unseen entries to know who left.
  std::erase_if(_entitiesDictionary, [](const Tracked& t) { return !t.seen; });

  AddEvents(*events_.enter, entity, _enterHashSet);
  AddEvents(*events_.stay, entity, _stayHashSet);
  AddEvents(*events_.exit, entity, _exitHashSet);
}

template <class Event>
void BXTriggerCastEventsProvider::AddEvents(platform::ecs::Pool<Event>& pool, platform::ecs::Entity entity,
                                            const PackedEntitySet& set) {
  if (set.Empty()) return;
  // Merges into an event that may already exist, for instance from another trigger provider on the
  // same object.
  BXExtensions::AddRange(pool.GetOrAdd(entity).Other, set);
}

std::span<platform::Collider*> BXTriggerCastEventsProvider::ResultRoom() {
  // With room for 10 made by Setup, a later hit count of 20 still gives 10, one of 4 gives 4, and
  // a negative one gives an empty span.
  const auto wanted = static_cast<std::size_t>(std::max(hitCount, 0));
  return {_colliders.data(), std::min(wanted, _colliders.size())};
}

platform::PhysicsWorld* BXTriggerCastEventsProvider::Physics() const {
  return platform::PhysicsWorld::Find(GetGameObject().GetEngine());
}

}  // namespace brevix
