#pragma once

#include "framework/core/context/BXView.h"
#include "framework/entities/IBXEntity.h"
#include "framework/entities/IBXWorldsService.h"

namespace brevix {

// Turns its scene object into an entity of the default world when the view
// is injected (at start, or earlier when a pool injects a new object): makes
// the entity, maps the object (with `_mapChildren`, also its descendants
// active at that moment) to it, adds SceneObjectRef and TransformRef, and
// lets every IBXEntitySetup behaviour of the object add its part. A view
// makes its entity once. When the object is destroyed the view removes the
// mappings of the object and of its descendants active at that moment, and
// deletes the entity if it is still alive. At most one per scene object.
class BXEntity : public BXView, public IBXEntity {
 public:
  [[nodiscard]] platform::ecs::World* World() const override { return _world; }
  [[nodiscard]] platform::ecs::PackedEntity PackedEntity() const override { return _packedEntity; }

  [[nodiscard]] bool MapChildren() const { return _mapChildren; }
  // Authored; takes effect only before the entity is made.
  void SetMapChildren(bool mapChildren) { _mapChildren = mapChildren; }

 protected:
  void Init() override;
  void OnDestroyed() override;

 private:
  void SetupContributors(platform::ecs::World& world, platform::ecs::PackedEntity packedEntity);

  bool _mapChildren = false;
  IBXWorldsService* _worldsService = nullptr;
  platform::ecs::World* _world = nullptr;
  platform::ecs::PackedEntity _packedEntity;
  bool _injected = false;

  static const platform::Registered registration_;
};

}  // namespace brevix
