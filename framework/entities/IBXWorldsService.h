#pragma once

#include <string>
#include <string_view>

#include "framework/core/injection/IBXInjectable.h"
#include "platform/ecs/World.h"

namespace brevix {

// The owner of the entity worlds, keyed by GUID text. The all-zero GUID is the
// default world's key. A world reference stays valid for the life of the
// service, even after the world is destroyed (it then reads as dead).
class IBXWorldsService : public virtual IBXService {
 public:
  [[nodiscard]] virtual platform::ecs::World& Default() const = 0;
  // The world stored under `guid`; for a GUID not stored, the one under the all-zero GUID.
  [[nodiscard]] virtual platform::ecs::World& GetWorld(std::string_view guid) const = 0;
  // Makes a world with default capacities under a new unique GUID, handed back in `guid`.
  virtual platform::ecs::World& CreateWorld(std::string& guid, bool started) = 0;
  // Destroys and forgets the world; the all-zero GUID and GUIDs without a recorded started flag are ignored.
  virtual void DestroyWorld(std::string_view guid) = 0;
  // Destroys Default and stores a fresh world as Default and under the all-zero GUID.
  virtual void ResetDefaultWorld() = 0;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
