#pragma once

#include <vector>

#include "framework/core/tags/BXTag.h"
#include "framework/entities/BXComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"

namespace game {

// One tool model in the character's hand.
struct CraftToolGraphicData {
  brevix::BXTag craftToolTag;
  platform::ObjRef<platform::GameObject> graphic;  // the tool model

 private:
  static const platform::Registered registration_;
};

// The tools a character swings.
struct CanCraft {
  std::vector<CraftToolGraphicData> craftToolGraphicsData;

 private:
  static const platform::Registered registration_;
};

// Authors CanCraft on a scene object; read in scene files as "_CanCraft".
class CanCraftWrapper final : public brevix::BXComponent<CanCraft> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
