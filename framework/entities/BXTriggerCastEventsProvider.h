#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "framework/core/context/BXView.h"
#include "framework/entities/BXTrigger3DEvents.h"
#include "framework/entities/IBXEntitySetup.h"
#include "framework/entities/PackedEntitySet.h"
#include "framework/entities/ProviderEventPools.h"
#include "platform/ecs/Pool.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"

namespace brevix {

// Runs its own overlap query on every physics step while active and enabled,
// and turns the difference from the previous steps into BXTrigger3D_Enter,
// _Stay and _Exit on its object's entity. A found entity is new (enter) the
// first time a collider of it shows up, and stays while any of its colliders
// do; one not found in a step exits. The provider's own entity is never
// reported, whatever the mask. The tracking is kept while the object is
// inactive, so the first step after it is active again reports the exits.
// The query keeps at most `hitCount` colliders of the layers in `layerMask`
// (none by default); triggers count as the physics settings say. Needs a
// BXEntity on its object.
class BXTriggerCastEventsProvider : public BXView, public IBXEntitySetup {
 public:
  [[nodiscard]] int HitCount() const { return hitCount; }
  // Results never exceed the room made by Setup.
  void SetHitCount(int count) { hitCount = count; }
  [[nodiscard]] platform::LayerMask LayerMask() const { return layerMask; }
  void SetLayerMask(platform::LayerMask mask) { layerMask = mask; }

  // The results of the last query; valid during the step that made them.
  [[nodiscard]] std::span<platform::Collider* const> Colliders() const { return {_colliders.data(), Count}; }
  // The entities tracked from the previous steps.
  [[nodiscard]] std::size_t TrackedCount() const { return _entitiesDictionary.size(); }

  void Setup(platform::ecs::World& world, platform::ecs::PackedEntity packedEntity) override;

 protected:
  // Empties the step's sets and marks every tracked entity unseen.
  virtual void ClearData();
  // Sorts the query's results into the step's sets and adds the non-empty ones to `entity`.
  virtual void CheckEvents(platform::ecs::Entity entity);
  // Runs the shape's query into the colliders array and sets Count.
  virtual void CheckColliders() = 0;

  // The room for results this step: at most `hitCount`, at most what Setup made.
  [[nodiscard]] std::span<platform::Collider*> ResultRoom();
  [[nodiscard]] platform::PhysicsWorld* Physics() const;

  void OnFixedUpdate() override;

  int hitCount = 10;
  platform::LayerMask layerMask = platform::kNoLayers;
  std::size_t Count = 0;

 private:
  struct Tracked {
    platform::ecs::PackedEntity entity;
    bool seen = false;
  };

  template <class Event>
  void AddEvents(platform::ecs::Pool<Event>& pool, platform::ecs::Entity entity, const PackedEntitySet& set);

  std::vector<platform::Collider*> _colliders;
  // Few entries and cleared often: a flat table reserved for `hitCount` never allocates in a steady step.
  std::vector<Tracked> _entitiesDictionary;
  PackedEntitySet _enterHashSet;
  PackedEntitySet _stayHashSet;
  PackedEntitySet _exitHashSet;

  ProviderEventPools<BXTrigger3D_Enter, BXTrigger3D_Stay, BXTrigger3D_Exit> events_;

  static const platform::Registered registration_;
};

}  // namespace brevix
