#pragma once

#include <array>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/ui/Image.h"

namespace platform {

// Shapes of a canvas image in its own unit square: (0, 0) is the bottom-left
// corner of its rectangle and (1, 1) the top-right one.

// The part of the square a filled image shows, as a fan: the first point is
// the fan's centre and the rest run along the outline, so triangles
// (fan[0], fan[i], fan[i + 1]) cover it. Empty when nothing shows.
[[nodiscard]] std::vector<Vec2> FillFan(ui::FillMethod method, ui::FillOrigin origin, bool clockwise, float amount);

// Where the four cuts of a nine-slice fall along one side of `length`, with
// borders of `start` and `end`; borders that do not fit shrink together.
[[nodiscard]] std::array<float, 4> SliceStops(float length, float start, float end);

// The square shrunk about its centre so that it has the aspect (width over
// height) of a picture; as (min, max).
[[nodiscard]] std::array<Vec2, 2> PreserveAspectBox(float rectAspect, float pictureAspect);

}  // namespace platform
