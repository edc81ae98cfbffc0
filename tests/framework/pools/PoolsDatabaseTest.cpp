/*
 * Checks the pools database as data, without spawning until the last test. Databases built in
 * memory show the generated key table, the default sizes and the lookup of a scene's element. A
 * small file fixture then loads a database from disk and follows its entries to their data. The
 * last test hands that same database to a running pool service and loads a level, which ties the
 * stored numbers to a real pool.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PoolsFixture.h"
#include "framework/core/keys/BXPrefab.h"

namespace brevix::pools_test {
namespace {

using Properties = std::vector<std::pair<std::string, std::string>>;

TEST(PoolsDatabaseTest, GeneratesThePrefabsTableOverEveryEntry) {
  const BXPoolsDatabase database({
      BXPrefabsGroupContainer("Craft Resource", "g1",
                              {BXPrefabContainer("Wood", "w", PrefabData("templates/Wood.json", 10, 0)),
                               BXPrefabContainer("Rock", "r", std::shared_ptr<const BXPrefabData>())}),
      BXPrefabsGroupContainer("Other", "g2",
                              {BXPrefabContainer("Label", "l", SplitData("templates/Label.json", 10, 0, {})),
                               BXPrefabContainer("Wood Again", "w", std::shared_ptr<const BXPrefabData>())}),
  });
  EXPECT_EQ(database.Title(), "Pools");
  EXPECT_EQ(BXPoolsDatabase::DefaultFileName, "db_pools");
  EXPECT_TRUE(database.RemoteKey().empty());
  const std::vector<BXGenerationData> tables = database.Generate();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].FileName, "BXPrefabs");
  EXPECT_EQ(tables[0].Usings, std::vector<std::string>{"using Brevix.Pools.Runtime;"});
  EXPECT_EQ(tables[0].BXType, platform::TypeOf<BXPrefab>());
  // Four entries give three rows because the id w occurs in both groups: it keeps the place of its
  // first entry but takes the name of its last. Rock is listed although it has no data.
  EXPECT_EQ(tables[0].Properties,
            (Properties{{"w", "Other/Wood Again"}, {"r", "Craft Resource/Rock"}, {"l", "Other/Label"}}));
}

TEST(PoolsDatabaseTest, NewDataHasTheDefaultSizes) {
  const BXPrefabData data;
  EXPECT_TRUE(data.CollectionChecks());
  EXPECT_EQ(data.MaxPoolSize(), 10);
  EXPECT_EQ(data.DefaultCapacity(), 10);
  EXPECT_EQ(data.SpawnOnInitCount(), 0);
  EXPECT_FALSE(data.PrefabAssetReference().IsValidKey());
  const BXPoolSceneData scene;
  // An element without custom settings leaves the sizing to the prefab data that holds it, so the
  // 10 below matters only once custom settings are on.
  EXPECT_FALSE(scene.CustomSettings());
  EXPECT_EQ(scene.MaxPoolSize(), 10);
  EXPECT_TRUE(scene.Scene().IsNone());
}

TEST(PoolsDatabaseTest, SplitDataUsesTheFirstElementForAScene) {
  const BXSplitPrefabData data(platform::TemplateRef("templates/Split.json"),
                               {BXPoolSceneData(kLevelA, 4, 4, 2), BXPoolSceneData(kLevelA, 1, 1, 5)});
  // The key carries the right id but a shorter name than kLevelA and is still found, so the match
  // goes by id. Of the two elements for that level the first wins, giving 4 and not 1.
  const BXPoolSceneData* element = data.FindPoolSceneData(BXScene(kLevelA.Id(), "Level A"));
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->MaxPoolSize(), 4);
  // A scene without an element gives null, which callers have to check.
  EXPECT_EQ(data.FindPoolSceneData(kLevelB), nullptr);
}

class PoolsDatabaseFileTest : public ::testing::Test {
 protected:
  // The store is built from the engine, so the engine must be declared first; it is then also
  // destroyed last.
  platform::Engine engine;
  platform::AssetStore store{engine, TS_SOURCE_DIR "/tests/framework/pools/data"};
};

TEST_F(PoolsDatabaseFileTest, IsReadFromFilesWithEachEntrysDataFile) {
  auto database = store.Data().Load<BXPoolsDatabase>(platform::DataRef("data/db_pools.json"));
  ASSERT_NE(database, nullptr);
  ASSERT_EQ(database->PrefabsGroupContainers().size(), 1u);
  const auto& entries = database->PrefabsGroupContainers()[0].PrefabContainers();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].PrefabData(&store), nullptr) << "an entry without data";

  // The cast gives null if the entry was read as plain prefab data, so the next check also proves
  // that the file's type was honoured.
  const auto* data = dynamic_cast<const BXSplitPrefabData*>(entries[0].PrefabData(&store));
  ASSERT_NE(data, nullptr);
  EXPECT_FALSE(data->CollectionChecks());
  EXPECT_EQ(data->MaxPoolSize(), 6);
  // Capacity and maximum differ here, 4 against 6, so a mix-up of the two when reading would show.
  // The helpers that build data in code set both to the same number.
  EXPECT_EQ(data->DefaultCapacity(), 4);
  EXPECT_EQ(data->SpawnOnInitCount(), 1);
  EXPECT_EQ(data->PrefabAssetReference().Key(), "templates/Split.json");
  ASSERT_EQ(data->PoolSceneData().size(), 2u);
  EXPECT_EQ(data->PoolSceneData()[0].Scene(), kLevelA);
  EXPECT_TRUE(data->PoolSceneData()[0].CustomSettings());
  EXPECT_EQ(data->PoolSceneData()[0].SpawnOnInitCount(), 2);
  EXPECT_FALSE(data->PoolSceneData()[1].CustomSettings());
  // Comparing pointers, not contents, shows that a second request returns the object already
  // loaded.
  EXPECT_EQ(entries[0].PrefabData(&store), data) << "read once";
}

class PoolsFromFilesTest : public PoolsFixture {};

TEST_F(PoolsFromFilesTest, AScenePoolComesFromTheDatabaseFile) {
  auto database = store.Data().Load<BXPoolsDatabase>(platform::DataRef("data/db_pools.json"));
  BXSplitPoolService& service = StartAndWait(database);
  LoadScene(kLevelA);
  // The key is spelled out instead of using kSplit, whose id is different.
  const BXPrefab split("33333333-0000-4000-8000-000000000003", "Items/Split");
  // Level A's element has custom settings, so its own limit of 2 applies and not the 6 of the
  // prefab data around it. Its prewarm of 2 fills the pool to that limit.
  EXPECT_EQ(service.MaxIdleCount(split), 2);
  EXPECT_EQ(service.IdleCount(split), 2);
}

}  // namespace
}  // namespace brevix::pools_test
