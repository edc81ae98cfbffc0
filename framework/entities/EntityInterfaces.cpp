/*
 * Registers the entity interfaces with reflection. IBXComponent names IBXEntitySetup as its base,
 * matching the C++ inheritance, and the other two name none.
 */
#include "framework/entities/IBXEntity.h"
#include "framework/entities/IBXEntitySetup.h"

namespace brevix {

const platform::Registered IBXEntitySetup::registration_ =
    platform::Reflect<IBXEntitySetup>("IBXEntitySetup").Register();
const platform::Registered IBXComponent::registration_ =
    platform::Reflect<IBXComponent>("IBXComponent").Base<IBXEntitySetup>().Register();
const platform::Registered IBXEntity::registration_ = platform::Reflect<IBXEntity>("IBXEntity").Register();

}  // namespace brevix
