#pragma once

#include "framework/core/keys/BXPrefab.h"
#include "framework/entities/BXComponent.h"
#include "platform/core/Reflect.h"

namespace game {

// An item that shows a picked-count label when picked.
struct SpawnResourceLabel {
  brevix::BXPrefab labelTemplate;

 private:
  static const platform::Registered registration_;
};

// Authors SpawnResourceLabel on a scene object; read in scene files as "_SpawnResourceLabel".
class SpawnResourceLabelWrapper final : public brevix::BXComponent<SpawnResourceLabel> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
