#pragma once

#include <vector>

#include "framework/core/keys/BXPrefab.h"
#include "framework/core/tags/BXTag.h"
#include "framework/entities/BXComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"

namespace game {

// A tree or a rock.
struct CraftResourcePoint {
  brevix::BXTag craftToolTag;   // the tool that works it
  float minRespawnTime = 0.0f;  // seconds
  float maxRespawnTime = 0.0f;  // seconds
  float maxHP = 0.0f;
  int resourcesByPartCount = 0;                                                   // items per lost part
  brevix::BXPrefab resourcePrefab;                                                // the template of its items
  platform::ObjRef<platform::GameObject> resourcePointBaseGraphic;                // the stump
  std::vector<platform::ObjRef<platform::GameObject>> resourcePointGraphicParts;  // one per part

  // State: not authored; starts empty and is filled by the completion hook or by systems.
  float currentHP = 0.0f;
  float previousHP = 0.0f;

 private:
  static const platform::Registered registration_;
};

// Completion hook: a point starts at full health.
void Init(CraftResourcePoint& component);

// Authors CraftResourcePoint on a scene object; read in scene files as "_CraftResourcePoint".
class CraftResourcePointWrapper final : public brevix::BXComponent<CraftResourcePoint> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
