#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "game/root/LoadingScreenView.h"
#include "platform/assets/AssetStore.h"
#include "platform/core/Engine.h"
#include "platform/runtime/Runtime.h"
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

  // Makes the loading screen (which starts the boot) and steps until the boot is over.
  LoadingScreenView& Boot() {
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
    engine_.EndCreationBatch();
    for (int frame = 0; frame < 120 && !view.IsFinished(); ++frame) engine_.Step();
    engine_.RunFrames(3);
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

  const LoadingScreenView& view = Boot();

  EXPECT_TRUE(view.IsFinished());
  EXPECT_TRUE(IsLoaded(kContext)) << "loaded through the plugged store, whose folder holds it";
  EXPECT_FALSE(IsLoaded(kBoot)) << "the boot scene unloads itself";
  EXPECT_EQ(log_.Count(platform::LogLevel::Error), 0);
}

TEST_F(LoadingScreenViewTest, WithNoAssetStoreOnItsEngineItSaysSoAndStays) {
  const LoadingScreenView& view = Boot();

  EXPECT_TRUE(view.IsFinished());
  EXPECT_FALSE(IsLoaded(kContext));
  EXPECT_TRUE(IsLoaded(kBoot)) << "the boot scene stays to show why nothing starts";
  ASSERT_EQ(log_.Count(platform::LogLevel::Error), 1);
  const platform::ui::Text* label = view.errorLabel.Get();
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->GetGameObject().ActiveInHierarchy());
  EXPECT_NE(label->GetText().find("no asset store"), std::string::npos) << label->GetText();
}

}  // namespace
}  // namespace game
