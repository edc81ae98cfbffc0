#pragma once

#include "framework/pools/BXPoolServiceBase.h"

namespace brevix {

// A pool service without scene pools: every entry with data and a valid
// template key gets a global pool at start-up, split data too (with the
// data's own sizes), prewarmed; start-up ends with IsInitialized. Released
// objects go back under the pool root with their pool-removable components
// deleted and their reset hooks run. Nothing binds it; it is the simpler
// alternative to BXSplitPoolService.
class BXPoolsService final : public BXPoolServiceBase {
 public:
  BXPoolsService();

  platform::Task<> Init();

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
