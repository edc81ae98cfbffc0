#pragma once

namespace game {

// On the entity of an object that a pool has handed out and not taken back yet.
struct Spawned {};

}  // namespace game
