#include "game/ui/NumberText.h"

#include <array>
#include <cstdio>

namespace game {

std::string IntegerText(int value) { return std::to_string(value); }

std::string NumberText(float value) {
  // Seven digits is what a float holds; the program keeps the C locale, so the point is always ".".
  std::array<char, 32> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.7g", static_cast<double>(value));
  return buffer.data();
}

}  // namespace game
