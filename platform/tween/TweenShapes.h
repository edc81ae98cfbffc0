#pragma once

namespace platform {

// Offset factor of a punch at eased progress `progress` (0 to 1): half-swings
// of a sine, alternately out (+) and back past the start (- elasticity), their
// reach falling linearly to nothing. `vibrato` full swings a second, at least one.
// Exactly 0 at both ends; 1 at the top of the first swing.
[[nodiscard]] float PunchFactor(float progress, float duration, int vibrato, float elasticity);

// Height factor of a jump at eased progress `progress`: `jumps` parabolic hops,
// each rising to 1 at its middle; exactly 0 at both ends and between hops.
[[nodiscard]] float JumpFactor(float progress, int jumps);

}  // namespace platform
