/*
 * Keeps entities, component pools and filters in step with one another. A pool's index ties them
 * together: a type id maps to it through poolIndexByTypeId_, it is the pool's position in pools_,
 * and it is the component's bit in an entity's mask. Making a filter links it into the pools it
 * names and fills it from the live entities. Deleting an entity goes the other way, from mask bits
 * to pools and from their links to filters.
 */
#include "platform/ecs/World.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace platform::ecs {

namespace {
void SortUnique(std::vector<int>& values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
}
}  // namespace

World::World(const WorldConfig& config) : config_(config) {
  entities_.Reserve(config.entities, config.recycledEntities);
  pools_.reserve(static_cast<std::size_t>(std::max(config.pools, 0)));
  filters_.reserve(static_cast<std::size_t>(std::max(config.filters, 0)));
}

World::~World() = default;

void World::Destroy() {
  if (destroyed_) return;
  // Runs before the world is marked dead and visits every slot ever allocated; DelEntity skips
  // those already dead.
  for (Entity entity = 0; entity < entities_.Count(); ++entity) DelEntity(entity);
  destroyed_ = true;
}

void World::ThrowDestroyed() { throw std::logic_error("Cannot create an entity in a destroyed world"); }

void World::DelEntity(Entity entity) {
  if (!entities_.IsAlive(entity)) return;
  if (!entities_.HasNoComponents(entity)) {
    const EntityTable::MaskWord* mask = entities_.Mask(entity);
    const int words = entities_.MaskWords();
    // A filter is left once, through the pool of its lowest included type,
    // while the mask still shows every component.
    for (int w = 0; w < words; ++w) {
      // Clearing the lowest set bit each turn visits only the components present: binary 1010
      // gives bit 1, then bit 3.
      for (EntityTable::MaskWord bits = mask[w]; bits != 0; bits &= bits - 1) {
        const int index = w * EntityTable::kBitsPerWord + __builtin_ctzll(bits);
        for (const PoolBase::FilterLink& link : pools_[static_cast<std::size_t>(index)]->includingFilters_) {
          if (link.leads && link.Matches(mask)) link.filter->Remove(entity);
        }
      }
    }
    // Components go only after the filters, and the mask is cleared last because both passes read
    // it in place.
    for (int w = 0; w < words; ++w) {
      for (EntityTable::MaskWord bits = mask[w]; bits != 0; bits &= bits - 1) {
        PoolBase& pool = *pools_[static_cast<std::size_t>(w * EntityTable::kBitsPerWord + __builtin_ctzll(bits))];
        pool.ResetSlot(entity);
        pool.ForgetForDeletedEntity();
      }
    }
    entities_.ClearComponents(entity);
  }
  entities_.Release(entity);
}

PoolBase* World::FindPool(ComponentTypeId typeId) {
  const int index = PoolIndexOf(typeId);
  return index >= 0 ? pools_[static_cast<std::size_t>(index)].get() : nullptr;
}

const PoolBase* World::FindPool(ComponentTypeId typeId) const {
  const int index = PoolIndexOf(typeId);
  return index >= 0 ? pools_[static_cast<std::size_t>(index)].get() : nullptr;
}

int World::PoolIndexOf(ComponentTypeId typeId) const {
  const auto slot = static_cast<std::size_t>(typeId);
  // Gives -1 both for an id past the table and for a gap in it.
  return typeId >= 0 && slot < poolIndexByTypeId_.size() ? poolIndexByTypeId_[slot] : -1;
}

void World::RegisterPool(std::unique_ptr<PoolBase> pool, ComponentTypeId typeId) {
  const auto slot = static_cast<std::size_t>(typeId);
  if (slot >= poolIndexByTypeId_.size()) poolIndexByTypeId_.resize(slot + 1, -1);
  // The count before the push is the new pool's index, the same number GetPool gave its
  // constructor. With a table of 2 and type id 5, slots 2 to 4 stay -1.
  poolIndexByTypeId_[slot] = GetPoolsCount();
  pools_.push_back(std::move(pool));
  entities_.EnsureMaskBits(GetPoolsCount());
}

ecs::Filter& World::GetFilter(std::vector<int> included, std::vector<int> excluded) {
  SortUnique(included);
  SortUnique(excluded);
  if (included.empty()) throw std::logic_error("A filter needs at least one included component");
  for (const int index : excluded) {
    if (std::binary_search(included.begin(), included.end(), index)) {
      throw std::logic_error("A filter cannot both include and exclude a component");
    }
  }
  // Sorted lists make equal filters share a key: including 3, 1, 3 and excluding 2 gives 1, 3, -1,
  // 2. No pool index is -1, so the two halves cannot run together.
  std::vector<int> key = included;
  key.push_back(-1);
  key.insert(key.end(), excluded.begin(), excluded.end());
  if (const auto found = filtersByMask_.find(key); found != filtersByMask_.end()) return *found->second;

  auto filter = std::make_unique<ecs::Filter>(std::move(included), std::move(excluded), entities_.MaskWords(),
                                              config_.filterEntities);
  ecs::Filter& created = *filter;
  for (const int index : created.IncludedPools()) {
    pools_[static_cast<std::size_t>(index)]->includingFilters_.emplace_back(created, index);
  }
  for (const int index : created.ExcludedPools()) {
    pools_[static_cast<std::size_t>(index)]->excludingFilters_.emplace_back(created, index);
  }
  // Entities made before the filter are picked up here.
  for (Entity entity = 0; entity < entities_.Count(); ++entity) {
    if (entities_.IsAlive(entity) && created.Matches(entities_.Mask(entity))) created.Add(entity);
  }
  filters_.push_back(std::move(filter));
  filtersByMask_.emplace(std::move(key), &created);
  return created;
}

}  // namespace platform::ecs
