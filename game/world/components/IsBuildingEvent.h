#pragma once

namespace game {

// The building has reached its built state; permanent once added, kept by pool release.
struct IsBuildingEvent {};

}  // namespace game
