#pragma once

#include <map>
#include <memory>
#include <span>
#include <vector>

#include "platform/ecs/ComponentType.h"
#include "platform/ecs/Entity.h"
#include "platform/ecs/EntityTable.h"
#include "platform/ecs/Filter.h"
#include "platform/ecs/Pool.h"

namespace platform::ecs {

// Initial capacities; everything grows on demand past them.
struct WorldConfig {
  int entities = 512;
  int recycledEntities = 512;
  int pools = 64;
  int filters = 64;
  int filterEntities = 512;
};

class World;

// Collects the included and excluded component types of a filter; `End`
// returns the world's filter for that mask, made on first request.
class FilterBuilder {
 public:
  explicit FilterBuilder(World& world) : world_(&world) {}

  template <Component... T>
  FilterBuilder& Inc();
  template <Component... T>
  FilterBuilder& Exc();
  [[nodiscard]] Filter& End();

 private:
  World* world_;
  std::vector<int> included_;
  std::vector<int> excluded_;
};

// Entities, their component pools and the filters over them. A world is not
// freed when it is destroyed: it stays a valid object that reads as dead, so
// the handles, pools and filters others keep can still be tested safely.
class World {
 public:
  explicit World(const WorldConfig& config = {});
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  [[nodiscard]] bool IsAlive() const { return !destroyed_; }
  // Deletes every entity and marks the world dead; pools and filters stay as
  // (empty) objects. Further entities cannot be made.
  void Destroy();

  Entity NewEntity() {
    if (destroyed_) ThrowDestroyed();
    return entities_.Create();
  }
  // Deletes the entity with all its components; a dead entity is left alone.
  void DelEntity(Entity entity);

  [[nodiscard]] bool IsEntityAlive(Entity entity) const { return entities_.IsAlive(entity); }
  // Above 0 while alive; zero for an id never allocated; negative once deleted.
  [[nodiscard]] Generation GetEntityGen(Entity entity) const { return entities_.GetGeneration(entity); }
  // Slots ever allocated, live or not: the bound of the liveness test.
  [[nodiscard]] Entity GetEntitiesCount() const { return entities_.Count(); }
  [[nodiscard]] int GetAliveEntitiesCount() const { return entities_.AliveCount(); }
  [[nodiscard]] int GetComponentsCount(Entity entity) const { return entities_.ComponentCount(entity); }

  [[nodiscard]] PackedEntity PackEntity(Entity entity) const { return {entity, GetEntityGen(entity)}; }
  [[nodiscard]] PackedEntityWithWorld PackEntityWithWorld(Entity entity) {
    return {this, entity, GetEntityGen(entity)};
  }

  // The pool of T, made on first use; it keeps its address for the life of the world.
  template <Component T>
  Pool<T>& GetPool();
  // The pool of T if it was ever made; never makes one.
  template <Component T>
  [[nodiscard]] Pool<T>* FindPool();
  template <Component T>
  [[nodiscard]] const Pool<T>* FindPool() const;
  [[nodiscard]] PoolBase* FindPool(ComponentTypeId typeId);
  [[nodiscard]] const PoolBase* FindPool(ComponentTypeId typeId) const;
  [[nodiscard]] int GetPoolsCount() const { return static_cast<int>(pools_.size()); }

  // world.Filter<A, B>().Exc<C>().End(): the entities with A and B and without C.
  template <Component First, Component... Rest>
  [[nodiscard]] FilterBuilder Filter();
  [[nodiscard]] int GetFiltersCount() const { return static_cast<int>(filters_.size()); }

 private:
  friend class FilterBuilder;

  [[noreturn]] static void ThrowDestroyed();
  [[nodiscard]] int PoolIndexOf(ComponentTypeId typeId) const;
  void RegisterPool(std::unique_ptr<PoolBase> pool, ComponentTypeId typeId);
  ecs::Filter& GetFilter(std::vector<int> included, std::vector<int> excluded);

  WorldConfig config_;
  EntityTable entities_;
  std::vector<std::unique_ptr<PoolBase>> pools_;
  std::vector<int> poolIndexByTypeId_;
  std::vector<std::unique_ptr<ecs::Filter>> filters_;
  std::map<std::vector<int>, ecs::Filter*> filtersByMask_;
  bool destroyed_ = false;
};

template <Component T>
Pool<T>& World::GetPool() {
  const ComponentTypeId typeId = ComponentTypeIdOf<T>();
  if (const int index = PoolIndexOf(typeId); index >= 0) return static_cast<Pool<T>&>(*pools_[index]);
  std::unique_ptr<Pool<T>> pool(new Pool<T>(*this, entities_, GetPoolsCount()));
  Pool<T>& created = *pool;
  RegisterPool(std::move(pool), typeId);
  return created;
}

template <Component T>
Pool<T>* World::FindPool() {
  return static_cast<Pool<T>*>(FindPool(ComponentTypeIdOf<T>()));
}

template <Component T>
const Pool<T>* World::FindPool() const {
  return static_cast<const Pool<T>*>(FindPool(ComponentTypeIdOf<T>()));
}

template <Component First, Component... Rest>
FilterBuilder World::Filter() {
  FilterBuilder builder(*this);
  builder.Inc<First, Rest...>();
  return builder;
}

template <Component... T>
FilterBuilder& FilterBuilder::Inc() {
  (included_.push_back(world_->GetPool<T>().GetIndex()), ...);
  return *this;
}

template <Component... T>
FilterBuilder& FilterBuilder::Exc() {
  (excluded_.push_back(world_->GetPool<T>().GetIndex()), ...);
  return *this;
}

inline Filter& FilterBuilder::End() { return world_->GetFilter(std::move(included_), std::move(excluded_)); }

}  // namespace platform::ecs
