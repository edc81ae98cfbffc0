#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace platform::ecs {

// An entity is an index into its world's slots; the slot's generation tells
// whether it is alive (above 0) and which incarnation of the id it is.
using Entity = std::int32_t;
using Generation = std::int32_t;

class World;

// An entity kept across frames: its id and the generation of that id when the
// handle was taken. A handle outlives its entity safely; test it before use.
// The zero handle is never alive, since live generations start at 1.
struct PackedEntity {
  Entity id = 0;
  Generation gen = 0;

  friend bool operator==(const PackedEntity&, const PackedEntity&) = default;
};

// A packed entity that also names its world. Worlds are never freed while
// handles to them may exist (their owner keeps destroyed worlds as objects),
// so the pointer stays valid and a destroyed world simply reads as dead.
struct PackedEntityWithWorld {
  World* world = nullptr;
  Entity id = 0;
  Generation gen = 0;

  friend bool operator==(const PackedEntityWithWorld&, const PackedEntityWithWorld&) = default;

  [[nodiscard]] PackedEntity WithoutWorld() const { return {id, gen}; }
  [[nodiscard]] bool IsAlive() const;
  [[nodiscard]] std::optional<Entity> Unpack() const;
};

// The liveness test: the world is present and not destroyed, 0 <= id < the
// number of slots the world ever allocated, and the slot's current generation
// is above 0 and equal to the handle's.
[[nodiscard]] bool IsAlive(const World* world, PackedEntity handle);

// The entity id when the handle is alive, nothing otherwise.
[[nodiscard]] std::optional<Entity> Unpack(const World* world, PackedEntity handle);

namespace detail {
// Spreads nearby ids and generations over the whole hash range (the splitmix64 finaliser).
[[nodiscard]] constexpr std::uint64_t MixBits(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  x ^= x >> 31;
  return x;
}

[[nodiscard]] constexpr std::uint64_t PackBits(Entity id, Generation gen) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) << 32) | static_cast<std::uint32_t>(gen);
}
}  // namespace detail

}  // namespace platform::ecs

template <>
struct std::hash<platform::ecs::PackedEntity> {
  std::size_t operator()(const platform::ecs::PackedEntity& handle) const noexcept {
    return static_cast<std::size_t>(
        platform::ecs::detail::MixBits(platform::ecs::detail::PackBits(handle.id, handle.gen)));
  }
};

template <>
struct std::hash<platform::ecs::PackedEntityWithWorld> {
  std::size_t operator()(const platform::ecs::PackedEntityWithWorld& handle) const noexcept {
    const auto world = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handle.world));
    return static_cast<std::size_t>(platform::ecs::detail::MixBits(
        platform::ecs::detail::PackBits(handle.id, handle.gen) ^ platform::ecs::detail::MixBits(world)));
  }
};
