#pragma once

#include "framework/pools/BXPoolServiceBase.h"

namespace brevix {

// The plainest pool service: a global pool for every entry with data and a
// valid template key (split data too), no prewarm; start-up ends with
// IsInitialized. Objects are made as top-level copies in the active scene at
// the template's own pose and only deactivated when they come back; Spawn
// sets the pose given and a live parent given, and touches no entity. Nothing
// binds it.
class BXDefaultPoolsService final : public BXPoolServiceBase {
 public:
  BXDefaultPoolsService();

  platform::Task<> Init();

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
