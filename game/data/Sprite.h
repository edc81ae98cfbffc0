#pragma once

#include <string>

namespace game {

// A sprite as the canvas takes it: the path of its picture under assets/, empty for none.
using Sprite = std::string;

}  // namespace game
