/*
 * Boots the game on its authored scenes and checks what stands at the end: the loaded scenes, the
 * order of the container's bindings, the systems of the context root, the analytics records on
 * disk and the progress found by a second run. Each test starts the game, steps until the scene it
 * needs is loaded, and only then looks at the result. The container comes from the static
 * BXContextRoot::Container, so it and whatever is resolved from it belong to the game now running
 * and must be fetched again after a restart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "GameFixture.h"
#include "framework/core/analytics/IBXAnalyticsService.h"
#include "framework/core/context/BXContextRoot.h"
#include "framework/core/events/IBXEventsService.h"
#include "framework/core/injection/BXContainer.h"
#include "framework/core/injection/BXEngineModule.h"
#include "framework/core/tags/IBXTagsService.h"
#include "framework/entities/IBXWorldsService.h"
#include "framework/pools/IBXPoolsService.h"
#include "framework/scenes/IBXScenesService.h"
#include "framework/ui/service/IBXUIService.h"
#include "game/data/BackpackDatabase.h"
#include "game/data/CraftResourcesDatabase.h"
#include "game/root/ContextRoot.h"
#include "game/root/SystemTable.h"
#include "game/services/CraftResourcesService.h"
#include "game/services/GameTaskService.h"
#include "game/services/PlayerService.h"
#include "game/services/PoolCallbacksService.h"
#include "game/services/SaveControllerService.h"
#include "game/services/SaveService.h"
#include "game/services/SettingsService.h"
#include "game/services/TechService.h"
#include "game/services/VibrationsService.h"
#include "game/world/player/IInputService.h"
#include "platform/services/Outbox.h"

namespace game::testing {
namespace {

// The tests of bindings wait for the context scene alone; those that read analytics or change
// progress wait for the UI scene.
constexpr const char* kContext = "scenes/Context.json";
constexpr const char* kUi = "scenes/UI.json";

class BootTest : public GameFixture {};

TEST_F(BootTest, BootsThroughTheLoadingScreenIntoTheContextAndUiScenes) {
  StartGame();
  // All three must hold in the same frame, so a boot that reaches the UI but leaves the loading
  // screen's scene behind fails here.
  ASSERT_GE(StepUntil([&] { return IsLoaded(kContext) && IsLoaded(kUi) && !IsLoaded(Game::kBootScene); }), 0)
      << "the boot did not reach the UI scene";
  Engine().RunFrames(10);
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();

  brevix::BXContainer* container = brevix::BXContextRoot::Container();
  ASSERT_NE(container, nullptr);
  EXPECT_NE(container->Resolve<brevix::IBXScenesService>(), nullptr);
  EXPECT_NE(container->Resolve<brevix::IBXUIService>(), nullptr);
  EXPECT_NE(container->Resolve<IInputService>(), nullptr);
  EXPECT_NE(container->Resolve<CraftResourcesDatabase>(), nullptr);
  EXPECT_NE(container->Resolve<BackpackDatabase>(), nullptr);
  ASSERT_NE(container->Resolve<SaveControllerService>(), nullptr);

  // The services are bound after the databases and in the fixed order.
  const auto bindings = container->Bindings();
  // The bindings are stored as platform::Object pointers while a service may be resolved as an
  // interface. The dynamic_cast crosses to the object's own base so that the addresses can be
  // compared. An object that is not bound gets bindings.size(), one past the last real index.
  auto indexOf = [&](auto* object) {
    return std::find(bindings.begin(), bindings.end(), dynamic_cast<platform::Object*>(object)) - bindings.begin();
  };
  EXPECT_LT(indexOf(container->Resolve<BackpackDatabase>()), indexOf(container->Resolve<brevix::IBXScenesService>()));
  EXPECT_LT(indexOf(container->Resolve<TechService>()), indexOf(container->Resolve<SaveControllerService>()));

  const auto* root = Engine().FindSceneByPath(kContext)->FindRoot("Context Root")->GetBehaviour<ContextRoot>();
  ASSERT_NE(root, nullptr);
  // Each list holds the rows of the system table that name it.
  const auto rowsOf = [](SystemList list) {
    // The expected sizes are counted from the table itself, so adding a system there needs no new
    // number here, while a row that never reaches its list is noticed.
    const auto rows = GameSystemRows();
    return static_cast<std::size_t>(
        std::count_if(rows.begin(), rows.end(), [list](const SystemRow& row) { return row.list == list; }));
  };
  ASSERT_NE(root->FixedUpdateSystems(), nullptr);
  EXPECT_EQ(root->FixedUpdateSystems()->GetAllSystems().size(), rowsOf(SystemList::PhysicsStep));
  ASSERT_NE(root->UpdateSystems(), nullptr);
  EXPECT_EQ(root->UpdateSystems()->GetAllSystems().size(), rowsOf(SystemList::Frame));
  ASSERT_NE(root->LateUpdateSystems(), nullptr);
  EXPECT_EQ(root->LateUpdateSystems()->GetAllSystems().size(), rowsOf(SystemList::Late));
  EXPECT_EQ(Engine().App().targetFrameRate, Engine().App().displayRefreshRate);
  EXPECT_TRUE(Engine().App().keepScreenAwake);
}

TEST_F(BootTest, TheSeventeenServicesAreBoundInTheirFixedOrderAfterTheDatabases) {
  StartGame();
  ASSERT_GE(StepUntil([&] { return IsLoaded(kContext); }), 0);
  brevix::BXContainer& container = *brevix::BXContextRoot::Container();
  // The order of this list is the order being tested, so a new service belongs at its place in the
  // binding order. Those resolved through an interface need the cast to reach platform::Object;
  // the concrete ones convert by themselves. A service that is missing, or is no platform::Object,
  // becomes null and is reported by its number in the loop.
  const std::vector<platform::Object*> services{
      dynamic_cast<platform::Object*>(container.Resolve<brevix::IBXScenesService>()),
      dynamic_cast<platform::Object*>(container.Resolve<brevix::IBXUIService>()),
      dynamic_cast<platform::Object*>(container.Resolve<brevix::IBXTagsService>()),
      dynamic_cast<platform::Object*>(container.Resolve<brevix::IBXWorldsService>()),
      dynamic_cast<platform::Object*>(container.Resolve<brevix::IBXEventsService>()),
      dynamic_cast<platform::Object*>(container.Resolve<brevix::IBXAnalyticsService>()),
      dynamic_cast<platform::Object*>(container.Resolve<brevix::IBXPoolsService>()),
      container.Resolve<PoolCallbacksService>(),
      container.Resolve<TechService>(),
      container.Resolve<SettingsService>(),
      container.Resolve<VibrationsService>(),
      container.Resolve<CraftResourcesService>(),
      container.Resolve<SaveService>(),
      container.Resolve<PlayerService>(),
      container.Resolve<SaveControllerService>(),
      container.Resolve<GameTaskService>(),
      dynamic_cast<platform::Object*>(container.Resolve<IInputService>()),
  };
  const std::vector<platform::Object*> bindings = container.Bindings();
  // The container itself, the seven engine modules, the eight databases of the context root, then the services.
  constexpr std::size_t kModules = 7;
  // 1 + 7 + 8 + 17 makes 33 bindings, with the first service at index 16 and the last at 32. The
  // size is asserted first so that the loop cannot index past the end.
  ASSERT_EQ(bindings.size(), 1u + kModules + 8u + services.size());
  for (std::size_t i = 0; i < services.size(); ++i) {
    ASSERT_NE(services[i], nullptr) << "service " << i + 1;
    // Comparing addresses also catches a second instance of the right type in the right place. The
    // message counts from 1, so index 16 is reported as service 1.
    EXPECT_EQ(bindings[1 + kModules + 8 + i], services[i]) << "service " << i + 1 << " is out of place";
  }
}

TEST_F(BootTest, TheEngineModulesBoundAreTheRuntimes) {
  StartGame();
  ASSERT_GE(StepUntil([&] { return IsLoaded(kContext); }), 0);
  const brevix::BXContainer& container = *brevix::BXContextRoot::Container();
  platform::Runtime& runtime = GetRuntime();
  // Each module has to be the very object the runtime owns, not merely one of the same type, or
  // the game would change state the runtime never looks at. The seven lines up to PreferenceStore
  // match the seven modules counted in the test above.
  EXPECT_EQ(brevix::ResolveEngineModule<platform::Engine>(container), &runtime.GetEngine());
  EXPECT_EQ(brevix::ResolveEngineModule<platform::AssetStore>(container), &runtime.Assets());
  EXPECT_EQ(brevix::ResolveEngineModule<platform::Tweens>(container), &runtime.GetTweens());
  EXPECT_EQ(brevix::ResolveEngineModule<platform::RemoteConfigService>(container), &runtime.RemoteConfig());
  EXPECT_EQ(brevix::ResolveEngineModule<platform::DeveloperConsole>(container), &runtime.Console());
  EXPECT_EQ(brevix::ResolveEngineModule<platform::Outbox>(container), runtime.ServicesOutbox().get());
  EXPECT_EQ(brevix::ResolveEngineModule<platform::PreferenceStore>(container), runtime.Preferences().get());
  EXPECT_EQ(runtime.GetTweens().TweenCapacity(), 1250) << "the root sizes the tween engine it was handed";
}

TEST_F(BootTest, TheAnalyticsProvidersAreConnectedAndTheAppActivated) {
  StartGame();
  ASSERT_GE(StepUntil([&] { return IsLoaded(kUi); }), 0);
  // The file is read while the game is still running, so the records must already have been
  // written out by the time the UI scene is loaded.
  std::ifstream outbox(dataFolder / platform::Outbox::kFileName);
  const std::string text((std::istreambuf_iterator<char>(outbox)), std::istreambuf_iterator<char>());
  // The text is searched, not parsed, so these checks rely on the records being written without a
  // space after the colon.
  EXPECT_NE(text.find("\"service\":\"Amplitude\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"service\":\"AppsFlyer\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"service\":\"Facebook\""), std::string::npos) << text;
}

TEST_F(BootTest, ProgressSurvivesARestartOnTheSameStore) {
  // Both runs get this one folder through the same settings object; it is asked for once, so the
  // second run finds what the first left there.
  const auto folder = FreshDataFolder("BootTest.Restart");
  platform::RuntimeSettings settings;
  settings.userDataFolder = folder;
  StartGame(settings);
  ASSERT_GE(StepUntil([&] { return IsLoaded(kUi); }), 0);
  auto* wallet = brevix::BXContextRoot::Container()->Resolve<CraftResourcesService>();
  ASSERT_NE(wallet, nullptr);
  Engine().RunFrames(5);
  const brevix::BXTag wood{"828d4258-af7b-4820-adbe-62999a1b28d2", "Resource/Wood"};
  wallet->AddResource(wood, 7);
  // The first game has to be gone before another opens the same store. The wallet pointer dangles
  // from here on, which is why it is resolved again after the second boot.
  game.reset();

  StartGame(settings);
  ASSERT_GE(StepUntil([&] { return IsLoaded(kUi); }), 0);
  Engine().RunFrames(5);
  wallet = brevix::BXContextRoot::Container()->Resolve<CraftResourcesService>();
  // Exactly 7 means that the amount was neither lost nor added twice, and that the first run began
  // with no wood.
  EXPECT_EQ(wallet->GetResourceCount(wood), 7);
}

}  // namespace
}  // namespace game::testing
