/*
 * Sets up a pool service with every policy switch off, and on `Init` builds the global pools,
 * split data included, without prewarming.
 */
#include "framework/pools/BXDefaultPoolsService.h"

namespace brevix {

const platform::Registered BXDefaultPoolsService::registration_ =
    platform::Reflect<BXDefaultPoolsService>("BXDefaultPoolsService")
        .Base<BXPoolServiceBase>()
        .InjectMethod("Init", &BXDefaultPoolsService::Init)
        .Register();

BXDefaultPoolsService::BXDefaultPoolsService()
    : BXPoolServiceBase(Policy{.createUnderPoolRoot = false,
                               .cleanOnRelease = false,
                               .spawnWritesTransformRef = false,
                               .spawnDetachesWithoutParent = false}) {}

platform::Task<> BXDefaultPoolsService::Init() {
  platform::BindOwner owner(*this);
  co_await owner;
  auto global = BuildGlobalPools(true, false);
  co_await global;
  // Set after the build has ended, whatever its outcome: a missing database or a failed template
  // is logged and still leads here.
  _isInitialized = true;
}

}  // namespace brevix
