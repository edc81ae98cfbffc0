/*
 * Times two saving paths over a real preference store on disk: adding one unit of a resource, and
 * saving one building's record. Each run builds its own fixture, which opens a store in a new
 * folder, binds the services, injects them and runs two engine frames before the timed loop
 * starts. The loops then call the services directly and step no frames, so the figures hold the
 * cost of the calls alone.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/injection/BXContainer.h"
#include "game/data/CraftResourcesDatabase.h"
#include "game/data/generated/BXPrefabs.h"
#include "game/data/generated/BXTags.h"
#include "game/services/CraftResourcesService.h"
#include "game/services/SaveControllerService.h"
#include "game/services/SaveService.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"

namespace {

// The wallet and the bookkeeping over a real store in a folder of their own,
// set up as at start, removed afterwards.
class SavedServices {
 public:
  SavedServices() {
    // The process id keeps parallel runs apart and the counter keeps fixtures within one process
    // apart: in process 4321 the second one gets ts-bench-store-4321-1.
    static std::atomic<int> counter{0};
    folder_ = std::filesystem::temp_directory_path() /
              ("ts-bench-store-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(folder_);
    platform::Log::SetEcho(false);
    save_ = std::make_shared<game::SaveService>(std::make_shared<platform::PreferenceStore>(folder_ / "prefs.db"));
    wallet_ = std::make_shared<game::CraftResourcesService>();
    bookkeeping_ = std::make_shared<game::SaveControllerService>();
    container_.Bind(std::make_shared<game::CraftResourcesDatabase>(std::vector<game::CraftResourceData>{
        {"Wood", game::BXTags::Resource_Wood, game::BXPrefabs::Craft_Resource_Wood, "", 3}}));
    container_.Bind(wallet_);
    container_.Bind(save_);
    container_.Bind(bookkeeping_);
    // Comes after the last Bind, so that everything is registered before dependencies are handed
    // out.
    container_.Inject();
    engine_.RunFrames(2);
  }
  ~SavedServices() {
    platform::Log::SetEcho(true);
    // The error_code overload reports a failed removal instead of throwing; an exception leaving
    // this destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  SavedServices(const SavedServices&) = delete;
  SavedServices& operator=(const SavedServices&) = delete;

  game::CraftResourcesService& Wallet() { return *wallet_; }
  game::SaveControllerService& Bookkeeping() { return *bookkeeping_; }

 private:
  std::filesystem::path folder_;
  // Declared ahead of the container and the services, so it is destroyed after them.
  platform::Engine engine_;
  brevix::BXContainer container_;
  std::shared_ptr<game::SaveService> save_;
  std::shared_ptr<game::CraftResourcesService> wallet_;
  std::shared_ptr<game::SaveControllerService> bookkeeping_;
};

struct BuildingState {
  int currentLevel = 0;
  std::vector<std::pair<brevix::BXTag, int>> currentResourceCounts;
};

// One picked item: the count changes, is committed and flushed, and the event is raised.
void BM_WalletWrite(benchmark::State& state) {
  SavedServices services;
  int listened = 0;
  // The callback holds `listened` by reference, so the counter is declared first and outlives this
  // handle.
  auto listener =
      services.Wallet().OnCraftResourceCountChanged.Subscribe([&](const brevix::BXTag&, int) { ++listened; });
  for (auto _ : state) services.Wallet().AddResource(game::BXTags::Resource_Wood, 1);
  benchmark::DoNotOptimize(listened);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WalletWrite);

// One building saved after a payment, with `range(0)` buildings in the saved
// list: the whole list is written each time.
void BM_BuildingRecordSave(benchmark::State& state) {
  SavedServices services;
  const int buildings = static_cast<int>(state.range(0));
  BuildingState building{2, {{game::BXTags::Resource_Wood, 15}, {game::BXTags::Resource_Rock, 4}}};
  // Fills the list up to one short of the target, since the timed id 17 is the last member: for 16
  // buildings this saves ids 101 to 115, and for 1 it saves none.
  for (int id = 1; id < buildings; ++id) services.Bookkeeping().SetUpgradableBuilding(100 + id, building);
  for (auto _ : state) {
    // Changes the record before each save, so that no two saves in a row carry the same data.
    ++building.currentResourceCounts[0].second;
    services.Bookkeeping().SetUpgradableBuilding(17, building);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildingRecordSave)->Arg(1)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
