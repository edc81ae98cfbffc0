/*
 * Ties the life of an entity to that of a scene object. Init makes the entity, maps the object to
 * it, adds the reference components and only then calls the contributors; OnDestroyed undoes the
 * mappings and deletes the entity. The packed handle made in Init is what both the mapping table
 * and the later deletion rely on.
 */
#include "framework/entities/BXEntity.h"

#include <exception>
#include <stdexcept>

#include "framework/entities/BXEntityMappingService.h"
#include "framework/entities/IBXEntitySetup.h"
#include "framework/entities/ReferenceComponents.h"
#include "platform/core/Engine.h"

namespace brevix {

namespace {

// The object's descendants that are active in the hierarchy now, pre-order;
// an inactive object hides its whole subtree.
template <class Visit>
void ForEachActiveDescendant(const platform::GameObject& object, Visit visit) {
  for (platform::GameObject* child : object.Children()) {
    // Skipping before the recursion is what hides the subtree: an active child of an inactive
    // object cannot be active in the hierarchy either.
    if (!child->ActiveInHierarchy()) continue;
    visit(*child);
    ForEachActiveDescendant(*child, visit);
  }
}

}  // namespace

const platform::Registered BXEntity::registration_ = platform::Reflect<BXEntity>("BXEntity")
                                                         .Base<BXView>()
                                                         .Base<IBXEntity>()
                                                         .Field("_mapChildren", &BXEntity::_mapChildren)
                                                         .Inject("_worldsService", &BXEntity::_worldsService)
                                                         .Register();

void BXEntity::Init() {
  // A repeated injection must not make a second entity, which would replace the mapping and orphan
  // the first.
  if (_injected) return;
  if (_worldsService == nullptr) throw std::logic_error("BXEntity needs an IBXWorldsService bound in the container");

  platform::ecs::World& world = _worldsService->Default();
  _world = &world;
  const platform::ecs::Entity entity = world.NewEntity();
  _packedEntity = world.PackEntity(entity);

  platform::GameObject& own = GetGameObject();
  BXEntityMappingService::AddMapping(own, _packedEntity);
  if (_mapChildren) {
    ForEachActiveDescendant(own, [&](const platform::GameObject& descendant) {
      BXEntityMappingService::AddMapping(descendant, _packedEntity);
    });
  }

  world.GetPool<SceneObjectRef>().Add(entity, SceneObjectRef{own});
  platform::Transform& transform = own.GetTransform();
  // The position, rotation and local scale are read here, so the component starts with the values
  // the transform has at this moment.
  world.GetPool<TransformRef>().Add(
      entity, TransformRef{transform, transform.Position(), transform.Rotation(), transform.LocalScale()});

  // Contributors run last, so they find the mapping and both reference components in place.
  SetupContributors(world, _packedEntity);
  _injected = true;
}

void BXEntity::SetupContributors(platform::ecs::World& world, platform::ecs::PackedEntity packedEntity) {
  // One faulty contributor is reported and does not keep the others from adding their parts.
  platform::Engine& engine = GetGameObject().GetEngine();
  for (IBXEntitySetup* contributor : GetGameObject().GetBehaviours<IBXEntitySetup>()) {
    try {
      contributor->Setup(world, packedEntity);
    } catch (...) {
      // The contributor interface is separate from Object, so this is a cross-cast; it yields null
      // for a contributor that is not an Object.
      engine.ReportError(std::current_exception(), dynamic_cast<const platform::Object*>(contributor));
    }
  }
}

void BXEntity::OnDestroyed() {
  const platform::GameObject& own = GetGameObject();
  BXEntityMappingService::RemoveMapping(own);
  ForEachActiveDescendant(
      own, [](const platform::GameObject& descendant) { BXEntityMappingService::RemoveMapping(descendant); });
  // The entity may have been deleted before its object; the handle then unpacks to nothing and no
  // second deletion is tried.
  if (const auto entity = platform::ecs::Unpack(_world, _packedEntity)) _world->DelEntity(*entity);
}

}  // namespace brevix
