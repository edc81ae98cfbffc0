#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/ecs/ComponentType.h"
#include "platform/ecs/Entity.h"
#include "platform/ecs/EntityTable.h"
#include "platform/ecs/Filter.h"

namespace platform::ecs {

// What every component pool of a world shares, usable without knowing the
// component type (for example to delete a set of types named at run time).
class PoolBase {
 public:
  PoolBase(const PoolBase&) = delete;
  PoolBase& operator=(const PoolBase&) = delete;
  virtual ~PoolBase() = default;

  [[nodiscard]] bool Has(Entity entity) const { return entities_->HasBit(entity, index_); }
  // Does nothing when the entity has no such component; deleting an entity's
  // last component deletes the entity.
  void Del(Entity entity) {
    if (!Has(entity)) return;
    ResetSlot(entity);
    CommitDel(entity);
  }

  [[nodiscard]] World& GetWorld() const { return *world_; }
  [[nodiscard]] ComponentTypeId GetTypeId() const { return typeId_; }
  [[nodiscard]] std::type_index GetType() const { return type_; }
  // Position of the pool in its world, in order of creation.
  [[nodiscard]] int GetIndex() const { return index_; }
  // Number of entities holding the component.
  [[nodiscard]] int Count() const { return count_; }

 protected:
  PoolBase(World& world, EntityTable& entities, int index, ComponentTypeId typeId, std::type_index type)
      : world_(&world),
        entities_(&entities),
        index_(index),
        word_(index / EntityTable::kBitsPerWord),
        bit_(EntityTable::MaskWord{1} << (index % EntityTable::kBitsPerWord)),
        typeId_(typeId),
        type_(type) {}

  void CheckCanAdd(Entity entity) const {
    if (!entities_->IsAlive(entity)) throw std::logic_error("Cannot add a component to a dead entity");
    if (Has(entity)) throw std::logic_error("The entity already has a component of this type");
  }

  // Records the component in the entity's mask and moves the entity between filters.
  void CommitAdd(Entity entity) {
    EntityTable::MaskWord* mask = entities_->Mask(entity);
    for (const FilterLink& link : excludingFilters_) {
      if (link.Matches(mask)) link.filter->Remove(entity);
    }
    mask[word_] |= bit_;
    ++count_;
    for (const FilterLink& link : includingFilters_) {
      if (link.Matches(mask)) link.filter->Add(entity);
    }
  }

  void CommitDel(Entity entity) {
    EntityTable::MaskWord* mask = entities_->Mask(entity);
    for (const FilterLink& link : includingFilters_) {
      if (link.Matches(mask)) link.filter->Remove(entity);
    }
    mask[word_] &= ~bit_;
    --count_;
    for (const FilterLink& link : excludingFilters_) {
      if (link.Matches(mask)) link.filter->Add(entity);
    }
    if (entities_->HasNoComponents(entity)) entities_->Release(entity);
  }

 private:
  friend class World;

  // Returns the entity's slot to the clean state of a fresh component.
  virtual void ResetSlot(Entity entity) = 0;
  // The world deletes whole entities itself: it clears the mask and the filters.
  void ForgetForDeletedEntity() { --count_; }

  World* world_;
  EntityTable* entities_;
  int index_;
  int word_;
  EntityTable::MaskWord bit_;
  ComponentTypeId typeId_;
  std::type_index type_;
  int count_ = 0;
  // A filter as a pool sees it: its bits are copied here, so that deciding
  // whether an entity matches reads only the entity's mask and this list, not
  // the filter; most filters' pools fit one mask word.
  struct FilterLink {
    Filter* filter = nullptr;
    int word = -1;  // the filter's single mask word, or -1: ask the filter
    EntityTable::MaskWord include = 0;
    EntityTable::MaskWord exclude = 0;
    bool leads = false;  // this pool is the filter's lowest included one

    FilterLink(Filter& of, int poolIndex)
        : filter(&of), word(of.SingleWord()), leads(of.IncludedPools().front() == poolIndex) {
      if (word >= 0) {
        include = of.IncludeBits(word);
        exclude = of.ExcludeBits(word);
      }
    }
    [[nodiscard]] bool Matches(const EntityTable::MaskWord* mask) const {
      if (word < 0) return filter->Matches(mask);
      const EntityTable::MaskWord bits = mask[word];
      return (bits & include) == include && (bits & exclude) == 0;
    }
  };

  std::vector<FilterLink> includingFilters_;
  std::vector<FilterLink> excludingFilters_;
};

// The components of one type in a world. Storage has one slot per entity id,
// in pages allocated on first use, so a component never moves once it exists:
// references stay valid while other components are added or deleted. Empty
// (tag) types share one value and take no storage.
template <Component T>
class Pool final : public PoolBase {
 public:
  static constexpr int kPageShift = 10;
  static constexpr std::size_t kPageSize = std::size_t{1} << kPageShift;

  // The entity must be alive and not hold the component yet. The value is
  // a fresh one: value-initialised, or as the type's auto-reset left it.
  T& Add(Entity entity) {
    CheckCanAdd(entity);
    T& slot = EnsureSlot(entity);
    CommitAdd(entity);
    return slot;
  }
  T& Add(Entity entity, T value) {
    T& slot = Add(entity);
    slot = std::move(value);
    return slot;
  }

  // The entity must hold the component.
  [[nodiscard]] T& Get(Entity entity) {
    assert(Has(entity));
    return Slot(entity);
  }
  [[nodiscard]] const T& Get(Entity entity) const {
    assert(Has(entity));
    return const_cast<Pool*>(this)->Slot(entity);
  }

  // The component, or null when the entity does not hold one.
  [[nodiscard]] T* Find(Entity entity) { return Has(entity) ? &Slot(entity) : nullptr; }
  [[nodiscard]] const T* Find(Entity entity) const {
    return Has(entity) ? &const_cast<Pool*>(this)->Slot(entity) : nullptr;
  }

  T& GetOrAdd(Entity entity) { return Has(entity) ? Slot(entity) : Add(entity); }

  void Del(Entity entity) {
    if (!Has(entity)) return;
    Reset(Slot(entity));
    CommitDel(entity);
  }

 private:
  friend class World;
  static constexpr bool kStoresNothing = std::is_empty_v<T>;

  Pool(World& world, EntityTable& entities, int index)
      : PoolBase(world, entities, index, ComponentTypeIdOf<T>(), std::type_index(typeid(T))) {}

  static void Reset(T& component) {
    if constexpr (HasAutoReset<T>) {
      AutoReset(component);
    } else if constexpr (!kStoresNothing) {
      component = T{};
    }
  }

  void ResetSlot(Entity entity) override { Reset(Slot(entity)); }

  T& Slot(Entity entity) {
    if constexpr (kStoresNothing) {
      static T stateless;
      return stateless;
    } else {
      const auto index = static_cast<std::size_t>(entity);
      return pages_[index >> kPageShift][index & (kPageSize - 1)];
    }
  }

  T& EnsureSlot(Entity entity) {
    if constexpr (!kStoresNothing) {
      const std::size_t page = static_cast<std::size_t>(entity) >> kPageShift;
      if (page >= pages_.size()) pages_.resize(page + 1);
      if (!pages_[page]) AllocatePage(page);
    }
    return Slot(entity);
  }

  void AllocatePage(std::size_t page) {
    pages_[page] = std::make_unique<T[]>(kPageSize);
    if constexpr (HasAutoReset<T>) {
      for (std::size_t i = 0; i < kPageSize; ++i) AutoReset(pages_[page][i]);
    }
  }

  std::vector<std::unique_ptr<T[]>> pages_;
};

}  // namespace platform::ecs
