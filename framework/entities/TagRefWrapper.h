#pragma once

#include "framework/core/tags/TagRef.h"
#include "framework/entities/BXComponent.h"

namespace brevix {

// The wrapper that authors an entity's tags.
class TagRefWrapper final : public BXComponent<TagRef> {
 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
