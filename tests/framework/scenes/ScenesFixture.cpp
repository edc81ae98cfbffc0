/*
 * Builds the world in which the scene service tests run: a database with good and deliberately
 * unusable scenes, a service wired to a real engine and asset store, and a journal of what the
 * service reports. The constructor subscribes to the five service events, and the Load, Unload and
 * Reload helpers add callback entries to the same journal, so the relative order of events and
 * callbacks can be compared. Operations progress only as frames are stepped, which RunUntilIdle
 * does.
 */
#include "ScenesFixture.h"

#include <utility>

namespace brevix::scenes_test {

namespace {

BXSceneContainer Scene(const BXScene& key, const std::string& path) {
  const std::string& grouped = key.Name();
  // Drops the group prefix: in "Levels/Level 1" the slash is at 6, so the copy starts at 7 and
  // gives "Level 1". Without a slash, npos + 1 wraps to 0 and the whole name is kept.
  const std::string bare = grouped.substr(grouped.find('/') + 1);
  return BXSceneContainer(bare, key.Id(), BXSceneAsset(bare, path));
}

}  // namespace

// kLevel1Copy has its own id but shares the path of kLevel1, and kUnregistered is in neither
// group; the clash and unknown-key cases depend on both facts.
BXScenesDatabase MakeTestDatabase() {
  return BXScenesDatabase({
      BXScenesGroupContainer("Levels", kLevels.Id(),
                             {Scene(kLevel1, kLevel1Path), Scene(kLevel2, "scenes/Levels/Level 2.json"),
                              Scene(kMissingFile, "scenes/Levels/Missing.json"), Scene(kBroken, "scenes/Broken.json"),
                              Scene(kBadPath, "../outside.json")}),
      BXScenesGroupContainer("Others", kOthers.Id(), {Scene(kLevel1Copy, kLevel1Path)}),
  });
}

ScenesFixture::ScenesFixture()
    : store(engine, TS_SOURCE_DIR "/tests/framework/scenes/data"), database(MakeTestDatabase()) {
  platform::Log::SetEcho(false);
  // Counts errors only; other log levels leave the counter alone.
  logListener_ = platform::Log::AddListener([this](const platform::LogEntry& entry) {
    if (entry.level == platform::LogLevel::Error) ++errors_;
  });
  service.UseModules(&engine, &store);
  service.Init(&database);
  const std::pair<BXSceneEvent*, const char*> events[] = {{&service.OnSceneLoad(), "load"},
                                                          {&service.OnSceneUnload(), "unload"},
                                                          {&service.OnSceneLoaded(), "loaded"},
                                                          {&service.OnSceneUnloaded(), "unloaded"},
                                                          {&service.OnSceneLoadFailed(), "load failed"}};
  for (const auto& [event, name] : events) {
    // The label is copied into the handler, which outlives this loop.
    subscriptions_.push_back(event->Subscribe(
        [this, label = std::string(name)](const BXScene& key) { journal.push_back(label + " " + key.Name()); }));
  }
}

ScenesFixture::~ScenesFixture() {
  // The listener captures this fixture, so it has to go before the counter it writes to.
  platform::Log::RemoveListener(logListener_);
  platform::Log::SetEcho(true);
}

int ScenesFixture::RunUntilIdle(int maxFrames) {
  int frames = 0;
  // Tested before stepping, so an idle service gives 0 frames; a result equal to maxFrames can
  // mean that the work did not finish.
  while (service.IsLoading() && frames < maxFrames) {
    engine.Step();
    ++frames;
  }
  return frames;
}

void ScenesFixture::Load(const BXScene& key, bool setActive) {
  service.LoadScene(key, setActive,
                    [this](platform::Scene& scene) { journal.push_back("load callback " + scene.Name()); });
}

void ScenesFixture::Unload(const BXScene& key) {
  service.UnloadScene(key, [this] { journal.push_back("unload callback"); });
}

void ScenesFixture::Reload(const BXScene& key) {
  service.ReloadScene(
      key, [this] { journal.push_back("unload callback"); },
      [this](platform::Scene& scene) { journal.push_back("load callback " + scene.Name()); });
}

// Leaves the journal empty, so the next take holds only what happened since.
std::vector<std::string> ScenesFixture::TakeJournal() { return std::exchange(journal, {}); }

int ScenesFixture::ScenesWithPath(const std::string& path) const {
  int count = 0;
  // Asks the engine rather than the service, so a scene loaded twice shows up as 2 even if the
  // service records it once.
  for (const platform::Scene* scene : engine.LoadedScenes()) count += scene->Path() == path ? 1 : 0;
  return count;
}

}  // namespace brevix::scenes_test
