/*
 * Runs start-up as one coroutine: the world, the removable component types and the root come
 * first, then the global pools, and _isInitialized turns true only once that build has finished.
 */
#include "framework/pools/BXPoolsService.h"

namespace brevix {

const platform::Registered BXPoolsService::registration_ =
    platform::Reflect<BXPoolsService>("BXPoolsService")
        .Base<BXPoolServiceBase>()
        .Inject<IBXWorldsService>("_worldsService", &BXPoolsService::_worldsService)
        .InjectMethod("Init", &BXPoolsService::Init)
        .Register();

BXPoolsService::BXPoolsService() : BXPoolServiceBase(Policy{}) {}

platform::Task<> BXPoolsService::Init() {
  platform::BindOwner owner(*this);
  co_await owner;
  TakeWorld(_worldsService);
  GatherRemoveComponentTypes();
  PoolRoot();
  // Split data is included, and each pool is prewarmed.
  auto global = BuildGlobalPools(true, true);
  co_await global;
  _isInitialized = true;
}

}  // namespace brevix
