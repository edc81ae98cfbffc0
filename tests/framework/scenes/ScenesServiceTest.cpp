/*
 * Pins down how the scene service loads, unloads and reloads scenes by key. A table of operations
 * runs first, each row comparing the journal, the service's records, the engine's scenes and the
 * error log after the service goes idle. The single tests then cover what a table can't show:
 * timing within frames, which key an event carries, the active scene, and records that outlive
 * their scene. Two of them build a service of their own, one destroyed in the middle of a load and
 * one without its modules.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ScenesFixture.h"

namespace brevix::scenes_test {
namespace {

using Journal = std::vector<std::string>;

// One row: the starting state of Level 1, the calls to make, and what must hold once the service
// is idle. The expected journal leaves out the setup load, and reported says whether the calls
// logged at least one error.
struct OperationCase {
  const char* name;
  bool level1LoadedBefore;
  std::function<void(ScenesFixture&)> act;
  Journal expected;
  bool level1LoadedAfter;
  bool reported;
};

// Found by googletest through the argument's namespace, so a failing row prints its name rather
// than raw bytes.
void PrintTo(const OperationCase& row, std::ostream* out) { *out << row.name; }

class SceneOperationTest : public ScenesFixture, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(SceneOperationTest, RaisesItsEventsAndCallbacksInOrderAndKeepsTheRecordsTrue) {
  const OperationCase& row = GetParam();
  // Brings Level 1 to the loaded state through the service itself, then empties the journal so
  // that the setup's events don't mix with those of the row.
  if (row.level1LoadedBefore) {
    Load(kLevel1);
    RunUntilIdle();
    ASSERT_TRUE(service.IsLoaded(kLevel1));
    (void)TakeJournal();
  }
  // A baseline, so that only errors logged by the row's own calls count.
  const int errorsBefore = ErrorCount();

  row.act(*this);
  RunUntilIdle();

  EXPECT_EQ(TakeJournal(), row.expected);
  EXPECT_FALSE(service.IsLoading());
  EXPECT_EQ(service.IsLoaded(kLevel1), row.level1LoadedAfter);
  // Exactly 1, not merely some: a second copy of the scene in the engine fails the row even when
  // the service's record looks right.
  EXPECT_EQ(ScenesWithPath(kLevel1Path), row.level1LoadedAfter ? 1 : 0);
  EXPECT_EQ(service.GetScene(kLevel1) != nullptr, row.level1LoadedAfter);
  EXPECT_EQ(ErrorCount() > errorsBefore, row.reported);
}

// Events carry the key's grouped name, while the callback receives the scene and so logs the bare
// one. The callback comes between the start event and the completion event.
const Journal kLoadLevel1{"load Levels/Level 1", "load callback Level 1", "loaded Levels/Level 1"};
const Journal kUnloadLevel1{"unload Levels/Level 1", "unload callback", "unloaded Levels/Level 1"};

// Refused calls fall into two kinds. An unknown key, or unloading or reloading a key that isn't
// loaded, is ignored without an error. A duplicate load, a path held by another key, a missing
// file or an invalid path logs an error and raises no event. Bad data is found later, after the
// start event, so that row expects "load" followed by "load failed". The row names become test
// names, which is why they contain letters only.
INSTANTIATE_TEST_SUITE_P(
    Operations, SceneOperationTest,
    ::testing::Values(
        OperationCase{"Load", false, [](ScenesFixture& f) { f.Load(kLevel1); }, kLoadLevel1, true, false},
        OperationCase{"LoadWithoutCallback",
                      false,
                      [](ScenesFixture& f) { f.service.LoadScene(kLevel1, false, nullptr); },
                      {"load Levels/Level 1", "loaded Levels/Level 1"},
                      true,
                      false},
        OperationCase{"Unload", true, [](ScenesFixture& f) { f.Unload(kLevel1); }, kUnloadLevel1, false, false},
        OperationCase{"Reload",
                      true,
                      [](ScenesFixture& f) { f.Reload(kLevel1); },
                      {"unload Levels/Level 1", "unload callback", "unloaded Levels/Level 1", "load Levels/Level 1",
                       "load callback Level 1", "loaded Levels/Level 1"},
                      true,
                      false},
        OperationCase{"LoadOfAKeyMissingFromTheRegistry",
                      false,
                      [](ScenesFixture& f) { f.Load(kUnregistered); },
                      {},
                      false,
                      false},
        OperationCase{"UnloadOfAKeyNotLoaded", false, [](ScenesFixture& f) { f.Unload(kLevel1); }, {}, false, false},
        OperationCase{"ReloadOfAKeyNotLoaded", false, [](ScenesFixture& f) { f.Reload(kLevel1); }, {}, false, false},
        OperationCase{"UnloadWhileTheLoadRuns", false,
                      [](ScenesFixture& f) {
                        // No frame runs between the two calls, so the key is loading but not yet
                        // loaded. The unload is ignored quietly and the load completes as usual.
                        f.Load(kLevel1);
                        f.Unload(kLevel1);
                      },
                      kLoadLevel1, true, false},
        OperationCase{"LoadOfAKeyAlreadyLoaded", true, [](ScenesFixture& f) { f.Load(kLevel1); }, {}, true, true},
        OperationCase{"LoadOfAKeyStillLoading", false,
                      [](ScenesFixture& f) {
                        // The second call logs an error but doesn't disturb the first, which still
                        // gives one set of events and one scene.
                        f.Load(kLevel1);
                        f.Load(kLevel1);
                      },
                      kLoadLevel1, true, true},
        OperationCase{
            "LoadOfAPathAnotherKeyLoaded", true, [](ScenesFixture& f) { f.Load(kLevel1Copy); }, {}, true, true},
        OperationCase{"UnloadWhileTheUnloadRuns", true,
                      [](ScenesFixture& f) {
                        // Neither later call adds to the journal, and the level ends unloaded: a
                        // reload asked for during an unload does not queue a new load.
                        f.Unload(kLevel1);
                        f.Unload(kLevel1);
                        f.Reload(kLevel1);
                      },
                      kUnloadLevel1, false, true},
        OperationCase{"LoadOfAMissingFile", false, [](ScenesFixture& f) { f.Load(kMissingFile); }, {}, false, true},
        OperationCase{"LoadOfAnInvalidPath", false, [](ScenesFixture& f) { f.Load(kBadPath); }, {}, false, true},
        OperationCase{"LoadOfAFileWithBadData",
                      false,
                      [](ScenesFixture& f) { f.Load(kBroken); },
                      {"load Levels/Broken", "load failed Levels/Broken"},
                      false,
                      true}),
    [](const ::testing::TestParamInfo<OperationCase>& info) { return std::string(info.param.name); });

class ScenesServiceTest : public ScenesFixture {};

TEST_F(ScenesServiceTest, ALoadRunsOverFramesWithTheKeyLoadingUntilItEnds) {
  // No frame has been stepped yet, so the checks up to RunUntilIdle describe the state right after
  // the call returns.
  Load(kLevel1);
  EXPECT_EQ(journal, Journal{"load Levels/Level 1"}) << "the start is raised inside the call";
  EXPECT_TRUE(service.IsLoading(kLevel1));
  EXPECT_TRUE(service.IsLoading());
  EXPECT_FALSE(service.IsLoaded(kLevel1));
  EXPECT_EQ(service.GetScene(kLevel1), nullptr);

  const int frames = RunUntilIdle();
  EXPECT_GE(frames, 1);
  // 30 is the default cap of RunUntilIdle, so a smaller count shows that the load ended by itself.
  EXPECT_LT(frames, 30);
  ASSERT_TRUE(service.IsLoaded(kLevel1));
  platform::Scene* scene = service.GetScene(kLevel1);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->Path(), kLevel1Path);
  EXPECT_EQ(scene->RootObjects().size(), 2u);
}

TEST_F(ScenesServiceTest, EventsCarryTheCallersKeyWhateverItsName) {
  // Same id as kLevel1 but without the group in its name, so the journal reveals whose key an
  // event carries: the load logs "Level 1" and the later unload "Levels/Level 1". The null
  // callback leaves no entry for the load.
  const BXScene bare(kLevel1.Id(), "Level 1");
  service.LoadScene(bare, false, nullptr);
  RunUntilIdle();
  EXPECT_TRUE(service.IsLoaded(kLevel1)) << "keys compare by id";
  Unload(kLevel1);
  RunUntilIdle();
  EXPECT_EQ(TakeJournal(), (Journal{"load Level 1", "loaded Level 1", "unload Levels/Level 1", "unload callback",
                                    "unloaded Levels/Level 1"}));
}

TEST_F(ScenesServiceTest, AReloadStartsItsLoadInTheTurnItsUnloadEnds) {
  Load(kLevel1);
  RunUntilIdle();
  // Receives two frame numbers, first from the unloaded event and then from the load event that
  // follows it. Both handlers subscribe after the first load has finished, so only the reload is
  // recorded.
  std::vector<std::int64_t> frames;
  auto unloaded =
      service.OnSceneUnloaded().Subscribe([&](const BXScene&) { frames.push_back(engine.GetTime().FrameCount()); });
  auto load = service.OnSceneLoad().Subscribe([&](const BXScene&) { frames.push_back(engine.GetTime().FrameCount()); });
  Reload(kLevel1);
  RunUntilIdle();
  ASSERT_EQ(frames.size(), 2u);
  // Equal numbers mean that no frame passes between the end of the unload and the start of the
  // load.
  EXPECT_EQ(frames[0], frames[1]);
}

struct ActiveCase {
  const char* name;
  bool activeBefore;
};

class ReloadActiveSceneTest : public ScenesFixture, public ::testing::WithParamInterface<ActiveCase> {};

TEST_P(ReloadActiveSceneTest, TheNewSceneIsActiveExactlyWhenTheOldOneWas) {
  const bool activeBefore = GetParam().activeBefore;
  // Gives the engine another active scene, so that in the NotActive case Level 1 is loaded beside
  // it without taking over.
  platform::Scene& boot = engine.CreateScene("scenes/Boot.json");
  engine.SetActiveScene(boot);
  Load(kLevel1, activeBefore);
  RunUntilIdle();
  BXScene active;
  // Confirms the starting point; without it the comparison after the reload would prove nothing.
  ASSERT_EQ(service.GetActiveScene(active), activeBefore);
  // The reload unloads the scene behind this pointer, so afterwards it serves only for comparing
  // addresses.
  platform::Scene* before = service.GetScene(kLevel1);

  Reload(kLevel1);
  RunUntilIdle();
  platform::Scene* after = service.GetScene(kLevel1);
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);
  // Checked in the engine as well as through the service, since the service's answer depends on
  // its own records too.
  EXPECT_EQ(engine.ActiveScene() == after, activeBefore);
  EXPECT_EQ(service.GetActiveScene(active), activeBefore);
  if (activeBefore) {
    EXPECT_EQ(active.Name(), kLevel1.Name());
  }
}

INSTANTIATE_TEST_SUITE_P(Reload, ReloadActiveSceneTest,
                         ::testing::Values(ActiveCase{"Active", true}, ActiveCase{"NotActive", false}),
                         [](const ::testing::TestParamInfo<ActiveCase>& info) { return std::string(info.param.name); });

TEST_F(ScenesServiceTest, LoadingWithoutSetActiveLeavesTheActiveSceneAlone) {
  platform::Scene& boot = engine.CreateScene("scenes/Boot.json");
  engine.SetActiveScene(boot);
  // The false argument is what is under test: the load succeeds, yet Boot stays active.
  service.LoadScene(kLevel2, false, nullptr);
  RunUntilIdle();
  EXPECT_TRUE(service.IsLoaded(kLevel2));
  EXPECT_EQ(engine.ActiveScene(), &boot);
}

TEST_F(ScenesServiceTest, TheActiveSceneIsUnknownUntilTheServiceLoadedIt) {
  // Created directly in the engine, so the service has no key for the active scene.
  engine.SetActiveScene(engine.CreateScene("scenes/Boot.json"));
  BXScene first;
  BXScene second;
  EXPECT_FALSE(service.GetActiveScene(first));
  EXPECT_FALSE(service.GetActiveScene(second));
  // On failure the out key is filled in all the same: the name is "None" but the id is new for
  // each call, so two such keys differ and neither passes for a real None key.
  EXPECT_EQ(first.Name(), "None");
  EXPECT_FALSE(first.IsNone()) << "a fresh id, not a None key";
  EXPECT_NE(first.Id(), second.Id());
}

TEST_F(ScenesServiceTest, AGroupListsItsKeysInDatabaseOrder) {
  const std::vector<BXScene>& levels = service.GetBXScenes(kLevels);
  // All five scenes of the group are listed, including those whose files can't be loaded; listing
  // does not touch the files.
  ASSERT_EQ(levels.size(), 5u);
  EXPECT_EQ(levels[0].Name(), "Level 1") << "the registry's keys carry the bare name";
  // Equal although the names differ, "Level 1" against "Levels/Level 1", because the comparison
  // uses the id.
  EXPECT_EQ(levels[0], kLevel1);
  EXPECT_EQ(levels[1], kLevel2);
  EXPECT_EQ(&service.GetBXScenes(kLevels), &levels) << "the stored list itself";
  // An unknown group yields an empty list rather than an error.
  EXPECT_TRUE(service.GetBXScenes(BXScenesGroup::NewId()).empty());
}

TEST_F(ScenesServiceTest, AnUnloadOfASceneOtherCodeUnloadedDropsItsRecords) {
  Load(kLevel1);
  RunUntilIdle();
  (void)TakeJournal();
  // Goes around the service on purpose, so the scene leaves the engine while the service still
  // holds its record.
  auto gone = store.UnloadScene(kLevel1Path);
  for (int i = 0; i < 10 && !gone->IsDone(); ++i) engine.Step();
  ASSERT_TRUE(gone->Succeeded());
  EXPECT_TRUE(service.IsLoaded(kLevel1)) << "only scenes unloaded through the service leave its records";
  // The two queries part here: IsLoaded reads the record, while GetScene finds no live scene to
  // return.
  EXPECT_EQ(service.GetScene(kLevel1), nullptr);
  // Clears the stale record with the full set of unload events and the callback, although the
  // scene is already gone. After that the key can be loaded again.
  Unload(kLevel1);
  RunUntilIdle();
  EXPECT_EQ(TakeJournal(), kUnloadLevel1);
  EXPECT_FALSE(service.IsLoaded(kLevel1));
  Load(kLevel1);
  RunUntilIdle();
  EXPECT_TRUE(service.IsLoaded(kLevel1)) << "the key loads again afterwards";
}

TEST_F(ScenesServiceTest, TwoKeysLoadSideBySide) {
  Load(kLevel1);
  // Starts before any frame has run, so both operations are pending together and neither blocks
  // the other.
  Load(kLevel2);
  EXPECT_TRUE(service.IsLoading(kLevel1));
  EXPECT_TRUE(service.IsLoading(kLevel2));
  RunUntilIdle();
  EXPECT_TRUE(service.IsLoaded(kLevel1));
  EXPECT_TRUE(service.IsLoaded(kLevel2));
  Unload(kLevel1);
  RunUntilIdle();
  EXPECT_FALSE(service.IsLoaded(kLevel1));
  EXPECT_TRUE(service.IsLoaded(kLevel2));
}

TEST_F(ScenesServiceTest, AServiceGoneMidLoadIsNeverResumed) {
  auto doomed = std::make_unique<BXScenesService>();
  doomed->UseModules(&engine, &store);
  doomed->Init(&database);
  bool called = false;
  doomed->LoadScene(kLevel1, false, [&](platform::Scene&) { called = true; });
  // Destroyed before the first frame, while its load is still pending. The engine and store live
  // on and keep stepping, so a continuation that still reached for the service would show up here.
  doomed.reset();
  for (int i = 0; i < 10; ++i) engine.Step();
  EXPECT_FALSE(called);
}

TEST_F(ScenesServiceTest, WithoutTheModulesNothingLoadsAndTheErrorSaysWhy) {
  std::vector<std::string> errors;
  // A second listener beside the fixture's, because the fixture only counts errors and this test
  // needs the text. It writes to a local vector and is removed before that goes out of scope.
  const int listener = platform::Log::AddListener([&](const platform::LogEntry& entry) {
    if (entry.level == platform::LogLevel::Error) errors.push_back(entry.message);
  });
  BXScenesService bare;
  // UseModules is skipped, so the service knows its scenes but has neither engine nor store.
  bare.Init(&database);
  bool called = false;
  bare.LoadScene(kLevel1, true, [&](platform::Scene&) { called = true; });
  for (int i = 0; i < 10; ++i) engine.Step();
  platform::Log::RemoveListener(listener);
  EXPECT_FALSE(called);
  EXPECT_FALSE(bare.IsLoaded(kLevel1));
  EXPECT_EQ(ScenesWithPath(kLevel1Path), 0) << "the store that lives now is not reached for";
  // One failed call gives exactly one error, not one for each frame that follows.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no asset store"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace brevix::scenes_test
