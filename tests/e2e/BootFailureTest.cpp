/*
 * Boots the whole game on altered copies of its assets and checks that trouble on the way is shown
 * or passed over: a context scene that cannot load leaves its error on the loading screen, and the
 * remote configuration step never keeps the UI scene from loading. A test writes its copy first,
 * points RuntimeSettings at it, starts the game and steps frames until a condition holds. The copy
 * has to be complete before StartGame. The remote tests also collect log messages through a
 * listener that lives only as long as the boot they watch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <stdexcept>

#include "GameFixture.h"
#include "game/root/LoadingScreenView.h"
#include "platform/assets/AssetStore.h"
#include "platform/ui/Text.h"

namespace game::testing {
namespace {

// A copy of the real assets that a test may change.
std::filesystem::path CopyOfAssets(const std::string& name) {
  // The folder is wiped first so that changes from an earlier run cannot leak in. Tests therefore
  // need different names, or one would delete the assets another is using. The recursive copy
  // makes the last folder itself but not its parents, hence the separate step for the parent path.
  const auto root = std::filesystem::path(TS_TEST_BINARY_DIR) / "assets" / name;
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root.parent_path());
  std::filesystem::copy(platform::AssetStore::DefaultRoot(), root, std::filesystem::copy_options::recursive);
  return root;
}

// A file that cannot be opened reads as an empty string; for the boot scene, RemoteSettings then
// finds no match and throws.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the text is flushed and the file closed by the end of the
// statement, before the game can read it.
void WriteFile(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

class BootFailureTest : public GameFixture {};

// A copy of the assets whose loading screen has `fields` in place of its two
// empty environment ids, with a stand-in remote configuration serving "env-dev".
platform::RuntimeSettings RemoteSettings(const std::string& name, const std::string& fields) {
  const auto assets = CopyOfAssets(name);
  const std::string authored = ReadFile(assets / "scenes/Boot.json");
  // The match needs these two keys side by side, in this order and spacing. Without the check
  // below, a reworded scene would pass through regex_replace unchanged and the tests would run on
  // the authored ids.
  const std::regex emptyIds(R"("devKeyRemoteConfig": "", "productionKeyRemoteConfig": "")");
  if (!std::regex_search(authored, emptyIds)) {
    throw std::runtime_error("the boot scene no longer holds two empty environment ids");
  }
  // The replacement is a format string, in which a dollar sign has a special meaning, so the
  // fields given here must not contain one.
  const std::string boot = std::regex_replace(authored, emptyIds, fields);
  WriteFile(assets / "scenes/Boot.json", boot);
  WriteFile(assets / "remote-config.json", R"({"environments": {"env-dev": {"entries": {"greeting": "hello"}}}})");
  platform::RuntimeSettings settings;
  settings.assetsRoot = assets;
  settings.remoteConfigFile = assets / "remote-config.json";
  return settings;
}

TEST_F(BootFailureTest, ABrokenContextSceneLeavesTheLoadingScreenWithTheErrorShown) {
  const auto assets = CopyOfAssets("broken-context");
  // The scene is valid JSON, so what fails is the unknown class name, which the first error has to
  // mention.
  WriteFile(assets / "scenes/Context.json", R"({"objects": [{"behaviours": [{"class": "NoSuchRoot"}]}]})");
  platform::RuntimeSettings settings;
  settings.assetsRoot = assets;
  // The errors are expected here, so they are kept out of the test's own output until the boot has
  // settled.
  platform::Log::SetEcho(false);
  StartGame(settings);

  platform::Scene* boot = nullptr;
  // The condition also stores the scene it finds, so boot is set once the wait succeeds. A
  // negative result means the condition was not met.
  ASSERT_GE(StepUntil([&] { return (boot = Engine().FindSceneByPath(Game::kBootScene)) != nullptr; }), 0);
  auto* view = boot->FindRoot("Loading Screen")->GetBehaviour<LoadingScreenView>();
  ASSERT_GE(StepUntil([&] { return view->IsFinished(); }), 0);
  // A few more frames give the boot the chance to leave the scene after all, which the checks
  // below would then notice.
  Engine().RunFrames(5);
  platform::Log::SetEcho(true);

  EXPECT_TRUE(IsLoaded(Game::kBootScene)) << "the boot scene stays to show why nothing starts";
  EXPECT_FALSE(IsLoaded("scenes/Context.json"));
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("NoSuchRoot"), std::string::npos) << errors.front();
  const platform::ui::Text* label = view->errorLabel.Get();
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->GetGameObject().ActiveInHierarchy());
  EXPECT_NE(label->GetText().find("could not start"), std::string::npos);
}

// One boot with the remote step: the ids written into the boot scene, the state of the app, and
// what must come of it. The name is also part of the assets folder's name, so it has to be unique
// and fit for a path. The release flag comes last with a default, so development rows can leave it
// out.
struct RemoteCase {
  const char* name;
  const char* devId;
  const char* productionId;
  bool online;
  const char* expectedLine;  // the origin line of a development build, or "" for none
  const char* environment;   // the environment the services were initialised with, or "" for none
  bool release = false;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const RemoteCase& c, std::ostream* out) { *out << c.name; }

// GameFixture already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring a second one.
class RemoteStepTest : public GameFixture, public ::testing::WithParamInterface<RemoteCase> {};

TEST_P(RemoteStepTest, RunsOnlyOnlineWithAnEnvironmentAndNeverHoldsTheBoot) {
  const RemoteCase c = GetParam();
  const platform::RuntimeSettings settings = RemoteSettings(
      std::string("remote-") + c.name, std::string(R"("devKeyRemoteConfig": ")") + c.devId +
                                           R"(", "productionKeyRemoteConfig": ")" + c.productionId + "\"");
  std::vector<std::string> lines;
  // Registered before the start so that no early line is missed, and removed before the checks
  // because it writes into a local vector.
  const int listener =
      platform::Log::AddListener([&](const platform::LogEntry& entry) { lines.push_back(entry.message); });
  StartGame(settings);
  // These flags are set before the first StepUntil, so the stepped boot runs under the case's
  // conditions.
  Engine().App().online = c.online;
  Engine().App().isDevelopmentBuild = !c.release;
  const int frames = StepUntil([&] { return IsLoaded("scenes/UI.json"); });
  platform::Log::RemoveListener(listener);

  ASSERT_GE(frames, 0) << "the boot must go on whatever the remote step does";
  const std::vector<std::string> origins{
      "No settings loaded this session; using default values.",
      "No settings loaded this session; using cached values from a previous session.",
      "New settings loaded this session; update values accordingly."};
  std::string seen;
  for (const auto& line : lines) {
    // The last origin line wins, and the string stays empty if none was logged, which is what the
    // cases with no expected line compare against.
    if (std::find(origins.begin(), origins.end(), line) != origins.end()) seen = line;
  }
  EXPECT_EQ(seen, c.expectedLine);
  const platform::RemoteConfigService& remote = GetRuntime().RemoteConfig();
  EXPECT_EQ(remote.IsInitialized() ? remote.EnvironmentName() : std::string(), c.environment);
  // Only a fetch that succeeded has the entry. GetJson returns JSON text, so the string keeps its
  // quotes.
  if (std::string(c.expectedLine).starts_with("New")) {
    EXPECT_EQ(GetRuntime().RemoteConfig().GetJson("greeting", "{}"), "\"hello\"");
  }
}

// A development build goes by the first id and a release build by the second, so "production-only"
// and "release-with-only-a-development-id" leave the service uninitialised. In "unknown-id" the
// service is initialised, but the served file holds only env-dev, so the defaults stay. The last
// case is initialised for production yet expects no origin line, since that line belongs to
// development builds.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteStepTest,
    ::testing::Values(RemoteCase{"no-ids", "", "", true, "", ""}, RemoteCase{"offline", "env-dev", "", false, "", ""},
                      RemoteCase{"dev-id", "env-dev", "", true,
                                 "New settings loaded this session; update values accordingly.", "dev"},
                      RemoteCase{"unknown-id", "env-missing", "", true,
                                 "No settings loaded this session; using default values.", "dev"},
                      RemoteCase{"production-only", "", "env-prod", true, "", ""},
                      RemoteCase{"release-with-only-a-development-id", "env-dev", "", true, "", "", true},
                      RemoteCase{"release-with-a-production-id", "env-dev", "env-prod", true, "", "production", true}));

// A remote step past its time limit is stopped: the boot goes on with the
// authored values and nothing the step would have done later happens.
TEST_F(BootFailureTest, ARemoteStepPastItsTimeLimitIsStoppedAndTheBootGoesOn) {
  // A limit of 0 makes the step late at once. The replacement text carries this third field along
  // with the two ids.
  const platform::RuntimeSettings settings =
      RemoteSettings("remote-time-limit",
                     R"("devKeyRemoteConfig": "env-dev", "productionKeyRemoteConfig": "", "remoteStepTimeLimit": 0)");
  std::vector<std::string> warnings;
  const int listener = platform::Log::AddListener([&](const platform::LogEntry& entry) {
    if (entry.level == platform::LogLevel::Warning) warnings.push_back(entry.message);
  });
  StartGame(settings);
  ASSERT_GE(StepUntil([&] { return IsLoaded("scenes/UI.json"); }), 0) << "the boot must go on past the limit";
  // A step that had not really been stopped gets 30 frames to finish its fetch, so the checks
  // below cannot pass merely by looking too early.
  Engine().RunFrames(30);
  platform::Log::RemoveListener(listener);

  EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                      "Remote configuration took too long; starting with the authored values."),
            warnings.end());
  const platform::RemoteConfigService& remote = GetRuntime().RemoteConfig();
  EXPECT_EQ(remote.Origin(), platform::ConfigOrigin::Default) << "the stopped step went on to fetch";
  // env-dev does serve a greeting, so getting the fallback back shows that nothing was fetched.
  EXPECT_EQ(remote.GetJson("greeting", "{}"), "{}");
}

}  // namespace
}  // namespace game::testing
