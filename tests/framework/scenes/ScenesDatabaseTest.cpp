/*
 * Tests a scene database from its authored groups through to a working service. Groups built in
 * code are turned into a scene table and a group table and compared row by row. The fixture tests
 * load the same type from a JSON data file through an asset store, check the fields that were
 * read, then bind it in a container beside the engine and store. That container injects the
 * service, which has to load a real scene over several engine frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ScenesFixture.h"
#include "framework/core/injection/BXContainer.h"
#include "framework/core/injection/BXEngineModule.h"
#include "framework/core/keys/BXScene.h"
#include "framework/core/keys/BXScenesGroup.h"

namespace brevix::scenes_test {
namespace {

using Properties = std::vector<std::pair<std::string, std::string>>;

TEST(ScenesDatabaseTest, GeneratesTheSceneAndGroupTables) {
  // Id s1 is listed twice and the first group holds both. The expected scene table has one row for
  // it, in the first entry's place but with the last entry's name: s1 reads "Levels/Level 1 again"
  // and still comes before s2. A group with an empty name keeps the separator, so s3 becomes
  // "/Menu".
  const BXScenesDatabase database({
      BXScenesGroupContainer("Levels", "g1",
                             {BXSceneContainer("Level 1", "s1", {}), BXSceneContainer("Level 2", "s2", {}),
                              BXSceneContainer("Level 1 again", "s1", {})}),
      BXScenesGroupContainer("", "g2", {BXSceneContainer("Menu", "s3", {})}),
  });
  EXPECT_EQ(database.Title(), "Scenes");
  EXPECT_TRUE(database.RemoteKey().empty());
  const std::vector<BXGenerationData> tables = database.Generate();
  ASSERT_EQ(tables.size(), 2u);

  EXPECT_EQ(tables[0].FileName, "BXScenes");
  EXPECT_EQ(tables[0].Usings, std::vector<std::string>{"using Brevix.Scenes.Runtime;"});
  EXPECT_EQ(tables[0].BXType, platform::TypeOf<BXScene>());
  EXPECT_EQ(tables[0].Properties,
            (Properties{{"s1", "Levels/Level 1 again"}, {"s2", "Levels/Level 2"}, {"s3", "/Menu"}}));

  EXPECT_EQ(tables[1].FileName, "BXScenesGroups");
  EXPECT_EQ(tables[1].Usings, tables[0].Usings);
  EXPECT_EQ(tables[1].BXType, platform::TypeOf<BXScenesGroup>());
  EXPECT_EQ(tables[1].Properties, (Properties{{"g1", "Levels"}, {"g2", ""}}));
}

TEST(ScenesDatabaseTest, ASceneAssetReadsAsItsPath) {
  const BXSceneAsset asset("Level 1", "scenes/Levels/Level 1.json");
  EXPECT_EQ(asset.ToString(), "scenes/Levels/Level 1.json");
  EXPECT_EQ(asset.SceneName(), "Level 1");
  EXPECT_EQ(BXSceneAsset().ToString(), "");
}

class ScenesDatabaseFileTest : public ::testing::Test {
 protected:
  platform::Engine engine;
  // Built from the engine, so it must be declared after it; members are then destroyed in reverse
  // order, store first.
  platform::AssetStore store{engine, TS_SOURCE_DIR "/tests/framework/scenes/data"};
};

TEST_F(ScenesDatabaseFileTest, IsReadFromADataFileWithItsAuthoredFields) {
  auto database = store.Data().Load<BXScenesDatabase>(platform::DataRef("data/db_scenes.json"));
  ASSERT_NE(database, nullptr);
  ASSERT_EQ(database->Groups().size(), 2u);
  const BXScenesGroupContainer& levels = database->Groups()[0];
  EXPECT_EQ(levels.Name(), "Levels");
  ASSERT_EQ(levels.Scenes().size(), 2u);
  EXPECT_EQ(levels.Scenes()[0].Id(), kLevel1.Id());
  EXPECT_EQ(levels.Scenes()[0].Scene().ScenePath(), kLevel1Path);
  EXPECT_EQ(levels.Scenes()[1].Scene().SceneName(), "Level 2");
  EXPECT_TRUE(database->Groups()[1].Scenes().empty());
}

TEST_F(ScenesDatabaseFileTest, TheContainerInjectsTheDatabaseIntoTheService) {
  BXContainer container;
  BindEngineModule(container, engine);
  BindEngineModule(container, store);
  // Upcast to the Object base, so Bind is handed the database without its concrete type. The group
  // lookup below shows that the service still receives it.
  container.Bind(std::static_pointer_cast<platform::Object>(
      store.Data().Load<BXScenesDatabase>(platform::DataRef("data/db_scenes.json"))));
  container.Bind<IBXScenesService>(std::make_shared<BXScenesService>());
  container.Inject();

  auto* service = container.Resolve<IBXScenesService>();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->GetBXScenes(kLevels).size(), 2u);
  service->LoadScene(kLevel1, true, nullptr);
  // A load takes frames to finish. The cap of 30 turns a stuck load into a failed expectation
  // instead of an endless loop.
  for (int i = 0; i < 30 && service->IsLoading(); ++i) engine.Step();
  EXPECT_TRUE(service->IsLoaded(kLevel1));
  // Boolean result only: the load above asked for the scene to become active, so the service must
  // know a key for it.
  BXScene active;
  EXPECT_TRUE(service->GetActiveScene(active));
}

}  // namespace
}  // namespace brevix::scenes_test
