#pragma once

#include <string>

namespace game {

// Numbers as the popups write them: whole numbers plain ("-1", "40"), others
// in general format with up to seven significant digits and a point ("1.5",
// "2.25", "10").
[[nodiscard]] std::string IntegerText(int value);
[[nodiscard]] std::string NumberText(float value);

}  // namespace game
