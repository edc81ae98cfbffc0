#pragma once

#include <cstdint>

namespace game {

// Which axes the joystick drives. Scene files give the name or the number.
enum class AxisOptions : std::int32_t {
  Both = 0,
  Horizontal = 1,
  Vertical = 2,
};

}  // namespace game
