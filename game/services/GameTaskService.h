#pragma once

#include "framework/core/injection/IBXInjectable.h"
#include "platform/core/Object.h"

namespace game {

// Bound at start with the other services; it has no members.
class GameTaskService final : public platform::Object, public brevix::IBXService {
 private:
  static const platform::Registered registration_;
};

}  // namespace game
