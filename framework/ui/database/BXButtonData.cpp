/*
 * Registers the button data base with reflection and gives its pure virtual destructor the body
 * that derived destructors call.
 */
#include "framework/ui/database/BXButtonData.h"

namespace brevix {

const platform::Registered BXButtonData::registration_ =
    platform::Reflect<BXButtonData>("BXButtonData").Base<BXData>().Register();

BXButtonData::~BXButtonData() = default;

}  // namespace brevix
