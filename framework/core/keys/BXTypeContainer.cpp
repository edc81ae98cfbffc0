/*
 * Registers an entry's name and id as fields and fills in a missing id just before writing.
 */
#include "framework/core/keys/BXTypeContainer.h"

#include "framework/core/keys/Guid.h"

namespace brevix {

const platform::Registered BXTypeContainer::registration_ = platform::Reflect<BXTypeContainer>("BXTypeContainer")
                                                                .Field("_name", &BXTypeContainer::_name)
                                                                .Field("_id", &BXTypeContainer::_id)
                                                                .Register();

void BXTypeContainer::OnBeforeSerialize() {
  // An existing id must stay, because keys filled through FromContainer carry a copy and are
  // matched by it.
  if (IsBlank(_id)) _id = NewGuidText();
}

}  // namespace brevix
