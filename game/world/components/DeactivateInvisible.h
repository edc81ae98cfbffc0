#pragma once

#include <vector>

#include "framework/entities/BXComponent.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"
#include "platform/render/MeshRenderer.h"

namespace game {

// Renderers enabled only while the entity is visible.
struct DeactivateInvisible {
  std::vector<platform::ObjRef<platform::MeshRenderer>> renderers;

 private:
  static const platform::Registered registration_;
};

// Authors DeactivateInvisible on a scene object; read in scene files as "_DeactivateInvisible".
class DeactivateInvisibleWrapper final : public brevix::BXComponent<DeactivateInvisible> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
