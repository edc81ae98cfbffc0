#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/root/LoadingScreenView.h"
#include "platform/assets/AssetStore.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjRef.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Outbox.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

constexpr const char* kBoot = "scenes/Boot.json";
constexpr const char* kContext = "scenes/Context.json";

// A boot scene with a loading screen on a bare engine: no runtime, and only
// the engine modules each case plugs in. A store made later, whose folder
// holds no context scene, is the one that lives now.
class LoadingScreenViewTest : public ::testing::Test {
 protected:
  LoadingScreenViewTest() {
    std::filesystem::create_directories(assets_ / "scenes");
    std::ofstream(assets_ / kContext) << R"({"version": 1, "objects": [{"name": "Context Root"}]})";
  }

  // Makes the loading screen (which starts the boot) and steps until the boot is
  // over. A boot that gets through unloads the boot scene and the screen with it,
  // so the screen is held by a reference that knows when it is gone.
  platform::ObjRef<LoadingScreenView> Boot() {
    const platform::ObjRef<LoadingScreenView> view = &MakeView();
    for (int frame = 0; frame < 120 && view && !view->IsFinished(); ++frame) engine_.Step();
    engine_.RunFrames(3);
    return view;
  }

  // Makes the loading screen, which starts the boot in the frames that follow.
  LoadingScreenView& MakeView(const std::function<void(LoadingScreenView&)>& author = {}) {
    platform::Scene& boot = engine_.CreateScene(kBoot);
    engine_.BeginCreationBatch();
    platform::GameObject& object = engine_.CreateGameObject("Loading Screen", &boot);
    platform::GameObject& label = engine_.CreateGameObject("Error", object);
    label.AddBehaviour<platform::ui::RectTransform>();
    auto& text = label.AddBehaviour<platform::ui::Text>();
    label.SetActive(false);
    auto& view = object.AddBehaviour<LoadingScreenView>();
    view.contextScene = platform::SceneRef(kContext);
    view.errorLabel = &text;
    if (author) author(view);
    engine_.EndCreationBatch();
    return view;
  }

  [[nodiscard]] bool IsLoaded(const char* path) const { return engine_.FindSceneByPath(path) != nullptr; }

  platform::testing::TempFolder assets_{"ts-loading-screen"};
  platform::testing::TempFolder elsewhere_{"ts-loading-screen-other"};
  platform::testing::LogCapture log_;
  platform::Engine engine_;
  platform::AssetStore store_{engine_, assets_.Path()};
  platform::AssetStore later_{engine_, elsewhere_.Path()};
};

TEST_F(LoadingScreenViewTest, BootsFromItsOwnEnginesAssetStoreWithNoRuntime) {
  const platform::Subscription plugged = engine_.Modules().Plug(store_);

  const platform::ObjRef<LoadingScreenView> view = Boot();

  EXPECT_TRUE(IsLoaded(kContext)) << "loaded through the plugged store, whose folder holds it";
  EXPECT_FALSE(IsLoaded(kBoot)) << "the boot scene unloads itself";
  EXPECT_FALSE(view) << "the loading screen goes with the boot scene";
  EXPECT_EQ(log_.Count(platform::LogLevel::Error), 0);
}

TEST_F(LoadingScreenViewTest, WithNoAssetStoreOnItsEngineItSaysSoAndStays) {
  const platform::ObjRef<LoadingScreenView> view = Boot();

  ASSERT_TRUE(view) << "the boot scene and its loading screen stay";
  EXPECT_TRUE(view->IsFinished());
  EXPECT_FALSE(IsLoaded(kContext));
  EXPECT_TRUE(IsLoaded(kBoot)) << "the boot scene stays to show why nothing starts";
  ASSERT_EQ(log_.Count(platform::LogLevel::Error), 1);
  const platform::ui::Text* label = view->errorLabel.Get();
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->GetGameObject().ActiveInHierarchy());
  EXPECT_NE(label->GetText().find("no asset store"), std::string::npos) << label->GetText();
}

// The remote step's time limit, against a stand-in service that answers each
// request after a delay: the boot waits for the step no longer than the limit,
// and a step stopped at the limit fetches nothing afterwards.
struct TimeLimitCase {
  const char* what;
  double responseDelay;           // seconds the service takes to answer a request
  double limit;                   // the authored remoteStepTimeLimit
  int firstLoadFrame;             // frames from the screen's creation to the context load, at the earliest
  int lastLoadFrame;              // and at the latest
  bool warned;                    // the "took too long" warning
  platform::ConfigOrigin origin;  // where the values come from, long after the boot
};

class RemoteStepTimeLimitTest : public LoadingScreenViewTest, public ::testing::WithParamInterface<TimeLimitCase> {
 protected:
  RemoteStepTimeLimitTest() {
    std::ofstream(assets_ / "remote-config.json")
        << R"({"environments": {"env-dev": {"entries": {"greeting": "hello"}}}})";
  }

  [[nodiscard]] platform::RemoteConfigSettings Settings(double responseDelay) const {
    return {.configFile = assets_ / "remote-config.json",
            .cacheFile = elsewhere_ / platform::RemoteConfigService::kCacheFileName,
            .responseDelaySeconds = responseDelay,
            .requestTimeLimitSeconds = 60.0,
            .isOnline = [] { return true; }};
  }

  std::shared_ptr<platform::Outbox> outbox_ = std::make_shared<platform::Outbox>(elsewhere_ / "outbox.jsonl");
};

TEST_P(RemoteStepTimeLimitTest, TheBootWaitsForTheRemoteStepNoLongerThanItsLimit) {
  const TimeLimitCase c = GetParam();
  platform::RemoteConfigService remote(Settings(c.responseDelay), outbox_);
  const platform::Subscription plugged[] = {engine_.Modules().Plug(store_), engine_.Modules().Plug(remote)};

  const platform::ObjRef<LoadingScreenView> view = &MakeView([&](LoadingScreenView& authored) {
    authored.devKeyRemoteConfig = "env-dev";
    authored.productionKeyRemoteConfig = "env-dev";
    authored.remoteStepTimeLimit = c.limit;
  });
  int frames = 0;
  while (view && view->Operation() == nullptr && frames < 1000) {
    engine_.Step();
    ++frames;
  }
  EXPECT_GE(frames, c.firstLoadFrame) << "the boot went on before the remote step ended or reached its limit";
  EXPECT_LE(frames, c.lastLoadFrame) << "the boot waited past the limit";

  // Long after every answer the stopped step would have had.
  engine_.RunFrames(static_cast<int>(4 * c.responseDelay * 64) + 10);
  EXPECT_FALSE(view) << "the boot is over and its scene gone";
  EXPECT_TRUE(IsLoaded(kContext));
  EXPECT_EQ(log_.Mentions("Remote configuration took too long; starting with the authored values."), c.warned);
  EXPECT_EQ(remote.Origin(), c.origin);
  EXPECT_EQ(remote.GetJson("greeting", "{}"), c.origin == platform::ConfigOrigin::Remote ? "\"hello\"" : "{}");
}

void PrintTo(const TimeLimitCase& c, std::ostream* out) { *out << c.what; }

// 64 frames a second; the step signs in and fetches, each answered after the delay.
INSTANTIATE_TEST_SUITE_P(Cases, RemoteStepTimeLimitTest,
                         ::testing::Values(TimeLimitCase{"a silent service is left at a one-second limit", 5.0, 1.0, 64,
                                                         67, true, platform::ConfigOrigin::Default},
                                           TimeLimitCase{"a silent service is left at a half-second limit", 5.0, 0.5,
                                                         32, 35, true, platform::ConfigOrigin::Default},
                                           TimeLimitCase{"a service slower than the limit is left at the limit", 0.75,
                                                         1.0, 64, 67, true, platform::ConfigOrigin::Default},
                                           TimeLimitCase{"a service answering within the limit is waited for", 0.25,
                                                         2.0, 32, 40, false, platform::ConfigOrigin::Remote}));

}  // namespace
}  // namespace game
