/*
 * Registers the box's centre and half-sizes with reflection as named fields.
 */
#include "framework/entities/Box.h"

namespace brevix {

const platform::Registered Box::registration_ =
    platform::Reflect<Box>("Box").Field("center", &Box::center).Field("extents", &Box::extents).Register();

}  // namespace brevix
