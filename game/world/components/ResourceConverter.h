#pragma once

#include "framework/entities/BXComponent.h"
#include "platform/core/Reflect.h"

namespace game {

// Read by no system.
struct ResourceConverter {
 private:
  static const platform::Registered registration_;
};

// Authors ResourceConverter on a scene object; read in scene files as "_ResourceConverter".
class ResourceConverterWrapper final : public brevix::BXComponent<ResourceConverter> {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
