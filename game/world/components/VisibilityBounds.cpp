/*
 * Registers the authored offset and size with their wrapper, and derives the culling box from
 * them.
 */
#include "game/world/components/VisibilityBounds.h"

namespace game {

const platform::Registered VisibilityBounds::registration_ = platform::Reflect<VisibilityBounds>("VisibilityBounds")
                                                                 .Field("offset", &VisibilityBounds::offset)
                                                                 .Field("size", &VisibilityBounds::size)
                                                                 .Register();
const platform::Registered VisibilityBoundsWrapper::registration_ =
    brevix::RegisterComponentWrapper<VisibilityBoundsWrapper>("VisibilityBounds");

// Offset (0, 1, 0) with size (2, 1, 2) spans -2 to 2 in x and 0 to 2 in y. Later edits to either
// value need another call.
void Init(VisibilityBounds& component) {
  component.bounds.center = component.offset;
  component.bounds.extents = component.size;
}

}  // namespace game
