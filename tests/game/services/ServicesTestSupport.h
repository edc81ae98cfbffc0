#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/injection/BXContainer.h"
#include "game/data/BackpackDatabase.h"
#include "game/data/CraftResourcesDatabase.h"
#include "game/data/CraftToolsDatabase.h"
#include "game/data/generated/BXPrefabs.h"
#include "game/data/generated/BXTags.h"
#include "game/services/CraftResourcesService.h"
#include "game/services/GameTaskService.h"
#include "game/services/PlayerService.h"
#include "game/services/SaveControllerService.h"
#include "game/services/SaveService.h"
#include "game/services/SettingsService.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace game::testing {

using platform::testing::LogCapture;
using platform::testing::ReadLines;
using platform::testing::TempFolder;

// A preference store in a temporary folder that can be closed and reopened,
// as a new run of the game would.
class StoreFixture {
 public:
  StoreFixture() { Reopen(); }

  void Reopen() {
    save_.reset();
    store_.reset();
    store_ = std::make_shared<platform::PreferenceStore>(folder_ / "prefs.db");
    save_ = std::make_shared<SaveService>(store_);
  }

  [[nodiscard]] platform::PreferenceStore& Store() { return *store_; }
  [[nodiscard]] const std::shared_ptr<SaveService>& Save() { return save_; }
  [[nodiscard]] const TempFolder& Folder() const { return folder_; }

 private:
  TempFolder folder_;
  std::shared_ptr<platform::PreferenceStore> store_;
  std::shared_ptr<SaveService> save_;
};

// What a move of the wallet writes, in order: its "Economy: ..." log line,
// then each change the services announce (added with Saw), marked with
// whether the store was inside a transaction when it was saved.
class EconomyWrites {
 public:
  explicit EconomyWrites(const platform::PreferenceStore& store) : store_(&store) {
    listener_ = platform::Log::AddListener([this](const platform::LogEntry& entry) {
      if (entry.message.rfind("Economy: ", 0) == 0) writes.push_back(entry.message);
    });
  }
  ~EconomyWrites() { platform::Log::RemoveListener(listener_); }
  EconomyWrites(const EconomyWrites&) = delete;
  EconomyWrites& operator=(const EconomyWrites&) = delete;

  void Saw(const std::string& change) {
    writes.push_back(change + (store_->InTransaction() ? " in a transaction" : " on its own"));
  }

  std::vector<std::string> writes;

 private:
  const platform::PreferenceStore* store_;
  int listener_ = 0;
};

// The databases the services read, with small known tables.
inline std::shared_ptr<CraftResourcesDatabase> MakeCraftResourcesDatabase() {
  return std::make_shared<CraftResourcesDatabase>(std::vector<CraftResourceData>{
      {"Money", BXTags::Resource_Money, BXPrefabs::Craft_Resource_Money, "ui/money.png", 1},
      {"Wood", BXTags::Resource_Wood, BXPrefabs::Craft_Resource_Wood, "ui/wood.png", 3},
      {"Rock", BXTags::Resource_Rock, BXPrefabs::Craft_Resource_Rock, "ui/rock.png", 5},
  });
}

inline std::shared_ptr<CraftToolsDatabase> MakeCraftToolsDatabase() {
  return std::make_shared<CraftToolsDatabase>(std::vector<CraftToolData>{
      {"Axe", BXTags::CraftTool_Axe, {{0, 1.0f}, {0, 2.0f}, {50, 3.0f}, {120, 5.0f}}},
      {"Pickaxe", BXTags::CraftTool_Pickaxe, {{0, 1.0f}, {0, 1.5f}, {80, 2.5f}}},
  });
}

inline std::shared_ptr<BackpackDatabase> MakeBackpackDatabase() {
  return std::make_shared<BackpackDatabase>(std::vector<brevix::BXTag>{BXTags::Resource_Wood, BXTags::Resource_Rock},
                                            std::vector<BackpackUpgradeData>{{0, 10}, {40, 20}, {90, 35}});
}

// Binds what the player's progress needs over `save`: the three databases
// above, the wallet, the save store, the player, the save bookkeeping and the
// task service. The caller injects once it has bound the rest; the player is
// returned for tests that set its values.
inline std::shared_ptr<PlayerService> BindPlayerProgress(brevix::BXContainer& container,
                                                         const std::shared_ptr<SaveService>& save) {
  auto player = std::make_shared<PlayerService>();
  container.Bind(MakeCraftResourcesDatabase());
  container.Bind(MakeCraftToolsDatabase());
  container.Bind(MakeBackpackDatabase());
  container.Bind(std::make_shared<CraftResourcesService>());
  container.Bind(save);
  container.Bind(player);
  container.Bind(std::make_shared<SaveControllerService>());
  container.Bind(std::make_shared<GameTaskService>());
  return player;
}

// The save store, the wallet, the player service and the bookkeeping bound in
// a container in their start-up order, over a real store, with an engine to
// run the main-loop turns their set-up waits for.
class GameServicesFixture : public StoreFixture {
 public:
  // Binds and injects a fresh set of services over the current store.
  void Start() {
    container_ = std::make_unique<brevix::BXContainer>();
    container_->Bind(MakeCraftResourcesDatabase());
    container_->Bind(MakeCraftToolsDatabase());
    container_->Bind(MakeBackpackDatabase());
    wallet_ = std::make_shared<CraftResourcesService>();
    player_ = std::make_shared<PlayerService>();
    bookkeeping_ = std::make_shared<SaveControllerService>();
    container_->Bind(wallet_);
    container_->Bind(Save());
    container_->Bind(player_);
    container_->Bind(bookkeeping_);
    container_->Bind(std::make_shared<GameTaskService>());
    container_->Inject();
  }

  // Starts, then runs main-loop turns until both waiting set-ups are done.
  void StartAndSettle() {
    Start();
    engine_.RunFrames(2);
  }

  // A new run of the game over the same store file.
  void Restart() {
    container_.reset();
    wallet_.reset();
    player_.reset();
    bookkeeping_.reset();
    Reopen();
    StartAndSettle();
  }

  [[nodiscard]] CraftResourcesService& Wallet() { return *wallet_; }
  [[nodiscard]] PlayerService& Player() { return *player_; }
  [[nodiscard]] SaveControllerService& Bookkeeping() { return *bookkeeping_; }
  [[nodiscard]] platform::Engine& Engine() { return engine_; }

 private:
  platform::Engine engine_;
  std::unique_ptr<brevix::BXContainer> container_;
  std::shared_ptr<CraftResourcesService> wallet_;
  std::shared_ptr<PlayerService> player_;
  std::shared_ptr<SaveControllerService> bookkeeping_;
};

}  // namespace game::testing
