/*
 * Checks how SaveControllerService keeps level, resources, tools, backpack and buildings in memory
 * and in the save store. The tests change values through the service and read the raw store keys,
 * or plant values in the store to see whether the service reads or writes it. NewRun replaces the
 * service and reopens the store, so what is read afterwards must have been saved. The values
 * follow different rules: resources, tools and backpack are written on change, the level on each
 * set, and the buildings as one JSON text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/injection/BXContainer.h"
#include "game/data/generated/BXTags.h"
#include "game/services/SaveControllerService.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game {
namespace {

using brevix::BXTag;

// The shape of the building component the save system hands in: its level
// and the paid amounts in the order their tags were first paid.
struct BuildingState {
  // SetUpgradableBuilding takes this local type directly, so it depends on these two field names.
  // The stored text spells the second one differently, as currentResourcesCounts.
  int currentLevel = 0;
  std::vector<std::pair<BXTag, int>> currentResourceCounts;
};

class SaveControllerServiceTest : public ::testing::Test, public testing::StoreFixture {
 protected:
  SaveControllerServiceTest() { StartRun(); }

  // A new bookkeeping over the current store, injected and initialised.
  void StartRun() {
    container_ = std::make_unique<brevix::BXContainer>();
    bookkeeping_ = std::make_shared<SaveControllerService>();
    container_->Bind(Save());
    container_->Bind(bookkeeping_);
    // Injection also initialises the bookkeeping, which is when the saved level is read.
    container_->Inject();
  }

  void NewRun() {
    // Container and service are dropped before the store is reopened, so no cached value survives.
    // References taken from Bookkeeping() earlier are invalid afterwards.
    container_.reset();
    bookkeeping_.reset();
    Reopen();
    StartRun();
  }

  SaveControllerService& Bookkeeping() { return *bookkeeping_; }

  std::unique_ptr<brevix::BXContainer> container_;
  std::shared_ptr<SaveControllerService> bookkeeping_;
};

TEST_F(SaveControllerServiceTest, CleanStoreReadsDefaultsAndWritesNothing) {
  EXPECT_TRUE(Bookkeeping().IsInitialized());
  EXPECT_EQ(Bookkeeping().GetLevel(), 0);
  for (const BXTag* tag : {&BXTags::Resource_Money, &BXTags::Resource_Wood, &BXTags::Resource_Rock}) {
    EXPECT_EQ(Bookkeeping().GetResource(*tag), 0);
    // Reading the default doesn't make a resource held: without a stored key it stays absent.
    EXPECT_FALSE(Bookkeeping().HasResource(*tag));
  }
  EXPECT_EQ(Bookkeeping().GetCraftTool(BXTags::CraftTool_Axe), 1);
  EXPECT_EQ(Bookkeeping().GetCraftTool(BXTags::CraftTool_Pickaxe), 1);
  EXPECT_EQ(Bookkeeping().GetBackpack(), 0);
  UpgradableBuildingContainer record;
  // A leftover value, to show that a failed lookup clears the record instead of leaving it as it
  // was.
  record.id = 99;
  EXPECT_FALSE(Bookkeeping().GetUpgradableBuilding(5, record));
  EXPECT_EQ(record.id, 0);
  for (const char* key :
       {"Level", "Resource_Resource/Wood", "CraftTool_CraftTool/Axe", "Backpack", "UpgradableBuildings"}) {
    EXPECT_FALSE(Store().Has(key)) << key;
  }
}

TEST_F(SaveControllerServiceTest, ResourceIsWrittenOnlyWhenItChanges) {
  const BXTag& wood = BXTags::Resource_Wood;
  EXPECT_EQ(Bookkeeping().GetResource(wood), 0);
  // Equal to the 0 that was just read, so no key is created.
  Bookkeeping().SetResource(wood, 0);
  EXPECT_FALSE(Store().Has("Resource_Resource/Wood"));
  EXPECT_FALSE(Bookkeeping().HasResource(wood));

  Bookkeeping().SetResource(wood, 12);
  EXPECT_EQ(Store().GetInt("Resource_Resource/Wood", -1), 12);
  EXPECT_TRUE(Bookkeeping().HasResource(wood));

  // A value equal to the cached one is not written: the store keeps what was put there behind the cache's back.
  Store().SetInt("Resource_Resource/Wood", 500);
  Bookkeeping().SetResource(wood, 12);
  EXPECT_EQ(Store().GetInt("Resource_Resource/Wood", -1), 500);

  // Going from 12 to 0 is a change, so 0 is written and the resource remains held. A stored zero
  // is not the same as a missing key.
  Bookkeeping().SetResource(wood, 0);
  EXPECT_EQ(Store().GetInt("Resource_Resource/Wood", -1), 0);
  EXPECT_TRUE(Bookkeeping().HasResource(wood));
}

TEST_F(SaveControllerServiceTest, ResourceNotLoadedInThisRunIsNotHeldEvenWithItsKeyStored) {
  Bookkeeping().SetResource(BXTags::Resource_Rock, 4);
  NewRun();
  // HasResource answers from memory and doesn't load. The GetResource call below reads the stored
  // 4, and from then on the resource is held.
  EXPECT_FALSE(Bookkeeping().HasResource(BXTags::Resource_Rock));
  EXPECT_EQ(Bookkeeping().GetResource(BXTags::Resource_Rock), 4);
  EXPECT_TRUE(Bookkeeping().HasResource(BXTags::Resource_Rock));
}

TEST_F(SaveControllerServiceTest, ToolAndBackpackLevelsAreWrittenOnlyWhenTheyChange) {
  // These are the defaults, so nothing is written although neither value has been read before.
  Bookkeeping().SetCraftTool(BXTags::CraftTool_Axe, 1);
  Bookkeeping().SetBackpack(0);
  EXPECT_FALSE(Store().Has("CraftTool_CraftTool/Axe"));
  EXPECT_FALSE(Store().Has("Backpack"));
  Bookkeeping().SetCraftTool(BXTags::CraftTool_Axe, 3);
  Bookkeeping().SetBackpack(2);
  NewRun();
  EXPECT_EQ(Bookkeeping().GetCraftTool(BXTags::CraftTool_Axe), 3);
  EXPECT_EQ(Bookkeeping().GetCraftTool(BXTags::CraftTool_Pickaxe), 1);
  EXPECT_EQ(Bookkeeping().GetBackpack(), 2);
}

TEST_F(SaveControllerServiceTest, LevelIsReadAtInitAndWrittenEvenWhenUnchanged) {
  Bookkeeping().SetLevel(3);
  NewRun();
  EXPECT_EQ(Bookkeeping().GetLevel(), 3);
  // The level was read at the start, so the planted 8 goes unseen. Setting the same 3 still writes
  // and replaces the 8, which a resource would not do.
  Store().SetInt("Level", 8);
  EXPECT_EQ(Bookkeeping().GetLevel(), 3);
  Bookkeeping().SetLevel(3);
  EXPECT_EQ(Store().GetInt("Level", -1), 3);
}

TEST_F(SaveControllerServiceTest, BuildingsAreUpdatedInPlaceAndAppendedInFirstSaveOrder) {
  const BXTag& wood = BXTags::Resource_Wood;
  const BXTag& rock = BXTags::Resource_Rock;
  Bookkeeping().SetUpgradableBuilding(17, BuildingState{2, {{wood, 15}}});
  Bookkeeping().SetUpgradableBuilding(4, BuildingState{1, {}});
  // Building 17 keeps its first place ahead of 4, while its paid amounts are replaced, not merged:
  // the earlier 15 wood becomes 2 rock and 1 wood, in the order given.
  Bookkeeping().SetUpgradableBuilding(17, BuildingState{3, {{rock, 2}, {wood, 1}}});
  // Compares the whole text, so a change of field order or names fails here. Saves already stored
  // in this form have to stay readable.
  EXPECT_EQ(Store().GetString("UpgradableBuildings"),
            R"({"containers":[{"id":17,"currentLevel":3,"currentResourcesCounts":[)"
            R"({"resourceTagName":{"name":"Resource/Rock","id":"7c7a0858-ddb7-46a2-b485-e957adeac1cc"},"count":2},)"
            R"({"resourceTagName":{"name":"Resource/Wood","id":"828d4258-af7b-4820-adbe-62999a1b28d2"},"count":1}]},)"
            R"({"id":4,"currentLevel":1,"currentResourcesCounts":[]}],"isLoaded":true})");

  NewRun();
  UpgradableBuildingContainer record;
  ASSERT_TRUE(Bookkeeping().GetUpgradableBuilding(17, record));
  EXPECT_EQ(record.currentLevel, 3);
  ASSERT_EQ(record.currentResourcesCounts.size(), 2u);
  EXPECT_EQ(record.currentResourcesCounts[0].resourceTagName, rock);
  EXPECT_EQ(record.currentResourcesCounts[1].count, 1);
  // The record still holds the two amounts of building 17, so an empty list shows that the lookup
  // replaces the old contents.
  ASSERT_TRUE(Bookkeeping().GetUpgradableBuilding(4, record));
  EXPECT_TRUE(record.currentResourcesCounts.empty());
}

TEST_F(SaveControllerServiceTest, OneBuildingTextIsTheDocumentedOne) {
  // Uses the overload that takes level and amounts separately; it produces the same form of text
  // as the one taking a building state.
  Bookkeeping().SetUpgradableBuilding(17, 2, std::vector<BuildingResourceCount>{{BXTags::Resource_Wood, 15}});
  EXPECT_EQ(Store().GetString("UpgradableBuildings"),
            R"({"containers":[{"id":17,"currentLevel":2,"currentResourcesCounts":[{"resourceTagName":)"
            R"({"name":"Resource/Wood","id":"828d4258-af7b-4820-adbe-62999a1b28d2"},"count":15}]}],"isLoaded":true})");
}

TEST_F(SaveControllerServiceTest, ResetForgetsEveryBuildingInMemoryAndInTheStore) {
  Bookkeeping().SetUpgradableBuilding(1, BuildingState{1, {}});
  Bookkeeping().SetUpgradableBuilding(2, BuildingState{2, {}});
  Bookkeeping().ResetUpgradableBuilding();
  EXPECT_FALSE(Store().Has("UpgradableBuildings"));
  UpgradableBuildingContainer record;
  EXPECT_FALSE(Bookkeeping().GetUpgradableBuilding(1, record));
  EXPECT_FALSE(Bookkeeping().GetUpgradableBuilding(2, record));
  // Saving a new building after the reset shows that 1 and 2 are not kept in memory and written
  // back: the text holds building 3 alone.
  Bookkeeping().SetUpgradableBuilding(3, BuildingState{1, {}});
  EXPECT_EQ(Store().GetString("UpgradableBuildings"),
            R"({"containers":[{"id":3,"currentLevel":1,"currentResourcesCounts":[]}],"isLoaded":true})");
}

TEST_F(SaveControllerServiceTest, StoredTagsMatchTheGeneratedOnesByIdWhateverTheirName) {
  // Planted after the fixture has initialised the service, yet found below: the buildings, unlike
  // the level, are not fixed at initialisation.
  Store().SetString("UpgradableBuildings",
                    R"({"containers":[{"id":5,"currentLevel":1,"currentResourcesCounts":[{"resourceTagName":)"
                    R"({"name":"Resource/Old Wood","id":"828d4258-af7b-4820-adbe-62999a1b28d2"},"count":6}]}],)"
                    R"("isLoaded":true})");
  UpgradableBuildingContainer record;
  ASSERT_TRUE(Bookkeeping().GetUpgradableBuilding(5, record));
  ASSERT_EQ(record.currentResourcesCounts.size(), 1u);
  // The stored name is an old one; the tags are equal because their ids are.
  EXPECT_EQ(record.currentResourcesCounts[0].resourceTagName, BXTags::Resource_Wood);
  EXPECT_EQ(record.currentResourcesCounts[0].count, 6);
}

TEST_F(SaveControllerServiceTest, ResourceTablesKeyByTagIdNotName) {
  // Same id, other name. It finds the 9 saved under wood, and setting 9 again is no change, so no
  // second key appears under the new name.
  const BXTag renamed(BXTags::Resource_Wood.Id(), "Resource/Lumber");
  Bookkeeping().SetResource(BXTags::Resource_Wood, 9);
  EXPECT_EQ(Bookkeeping().GetResource(renamed), 9);
  Bookkeeping().SetResource(renamed, 9);
  EXPECT_FALSE(Store().Has("Resource_Resource/Lumber"));
}

}  // namespace
}  // namespace game
