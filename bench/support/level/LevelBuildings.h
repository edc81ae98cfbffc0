#pragma once

#include <optional>

#include "platform/ecs/Entity.h"

namespace platform::ecs {
class World;
}

namespace bench {

// The default world of the running game's context.
[[nodiscard]] platform::ecs::World& GameWorld();

// Asks every unbuilt building of the world (but `except`) for all its levels
// at once, as a long played run would have them; their construction
// animations and the wheels' unlocking follow in the next frames.
void BuildEverything(std::optional<platform::ecs::Entity> except = std::nullopt);

// What stands in the level now.
struct LevelCensus {
  int buildingsBuilt = 0;  // at level 1 or more and signalled
  int coinsPiled = 0;      // on the houses' piles
  int items = 0;           // wood, rock and coins out of their pools: lying, flying or piled
  int entities = 0;
};
[[nodiscard]] LevelCensus TakeCensus();

}  // namespace bench
