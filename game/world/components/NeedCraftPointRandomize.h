#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/Reflect.h"

namespace game {

// Request to randomise a craft point's look; authored for the first time and added again at every rise.
struct NeedCraftPointRandomize {
 private:
  static const platform::Registered registration_;
};

// Authors NeedCraftPointRandomize on a scene object; read in scene files as "_NeedCraftPointRandomize".
class NeedCraftPointRandomizeWrapper final : public brevix::BXComponent<NeedCraftPointRandomize> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
