/*
 * Checks that task records survive a trip from JSON to live task objects and back. WriteBack wraps
 * a chain in a small scene, builds it, writes it out again and returns the tasks from the result,
 * leaving the built objects in roots for further checks. One test feeds it the chain of the real
 * Level 1 file, and a parameterised one feeds it a single record of each listed kind. Both compare
 * the written text with the authored text and then ask the live tasks for their values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/world/components/GameTasksContainer.h"
#include "game/world/tasks/GameTaskRecords.h"
#include "platform/assets/Json.h"
#include "platform/assets/SceneBuilder.h"
#include "platform/assets/SceneDocument.h"
#include "platform/assets/SceneWriter.h"
#include "platform/core/Engine.h"

namespace game::world_test {
namespace {

using platform::Json;

// Searches depth first, so an object's own children are tried before its next sibling. The result
// points into the given JSON, which must outlive it, and is null when the id is not found.
const Json* FindObject(const Json& objects, const std::string& id) {
  for (const Json& object : objects) {
    if (object.value("id", "") == id) return &object;
    if (const auto children = object.find("children"); children != object.end()) {
      if (const Json* found = FindObject(*children, id)) return found;
    }
  }
  return nullptr;
}

// Level 1's task chain as its file holds it.
Json LevelOneChain() {
  std::ifstream stream(std::filesystem::path(TS_SOURCE_DIR) / "assets/scenes/Levels/Level 1.json");
  // The last two arguments make a syntax error throw and let the file contain comments.
  const Json level = Json::parse(stream, nullptr, true, true);
  const Json* holder = FindObject(level.at("objects"), "tasks");
  // A missing holder or container gives an empty array rather than an exception, and the test
  // turns that into a readable failure.
  if (holder == nullptr) return Json::array();
  for (const Json& behaviour : holder->at("behaviours")) {
    if (behaviour.at("class") == "_GameTasksContainer") return behaviour.at("value").at("gameTasks");
  }
  return Json::array();
}

// Collects ids in a set, so two tasks that refer to the same building lead to one object in the
// scene. Tasks with no buildingObject, or with one that is not an object, add nothing.
std::set<std::string> ReferencedIds(const Json& tasks) {
  std::set<std::string> ids;
  for (const Json& task : tasks) {
    if (const auto building = task.find("buildingObject"); building != task.end() && building->is_object()) {
      ids.insert(building->at("ref").get<std::string>());
    }
  }
  return ids;
}

// Reads a chain of records the way a level file gives it and writes it back
// through the scene writer. Each object a record refers to is a plain object
// named by its id, so that the writer gives it that id again.
class GameTaskRecordsTest : public ::testing::Test {
 protected:
  Json WriteBack(const Json& tasks) {
    Json container = Json::object();
    container["gameTasks"] = tasks;
    Json behaviour = Json::object();
    behaviour["class"] = "_GameTasksContainer";
    behaviour["value"] = container;
    Json chainObject = Json::object();
    chainObject["name"] = "Level Tasks";
    chainObject["behaviours"] = Json::array({behaviour});
    // The chain object goes in first. The return statement below and Chain() both look for it at
    // index 0.
    Json objects = Json::array({chainObject});
    // Each referenced object has to be in the scene, so that the record's ref has something to
    // resolve to.
    for (const std::string& id : ReferencedIds(tasks)) {
      Json object = Json::object();
      object["id"] = id;
      object["name"] = id;
      objects.push_back(object);
    }
    Json file = Json::object();
    file["objects"] = objects;

    platform::SceneBuilder builder(
        engine, platform::SceneDocument::Parse(file, "chain.json", platform::SceneDocument::Kind::Scene), &scene);
    // The roots are kept in the fixture because Chain() and Object() read them after this method
    // returns.
    roots = builder.Finish();
    const Json written = platform::SceneWriter::Write(roots);
    return written.at("objects").at(0).at("behaviours").at(0).at("value").at("gameTasks");
  }

  // Call WriteBack first: until then roots is empty and at(0) throws.
  [[nodiscard]] const std::vector<std::shared_ptr<IGameTask>>& Chain() const {
    return roots.at(0)->GetBehaviour<GameTasksContainerWrapper>()->Value().gameTasks;
  }
  // Looks at root objects alone, which is enough because WriteBack adds the referenced objects at
  // the top level with their id as name.
  [[nodiscard]] platform::GameObject* Object(const std::string& name) const {
    for (platform::GameObject* root : roots) {
      if (root->Name() == name) return root;
    }
    return nullptr;
  }

  platform::Engine engine;
  // Declared after engine because its initialiser calls engine, and members are initialised in the
  // order of declaration.
  platform::Scene& scene = engine.CreateScene("chain.json");
  std::vector<platform::GameObject*> roots;
};

TEST_F(GameTaskRecordsTest, LevelOnesChainIsWrittenBackAsAuthoredKeyForKeyAndInOrder) {
  const Json authored = LevelOneChain();
  // Without this check an empty chain would pass, since the loop below would compare nothing.
  ASSERT_FALSE(authored.empty()) << "Level 1 holds no task chain on its \"tasks\" object";
  const Json written = WriteBack(authored);
  ASSERT_EQ(written.size(), authored.size());
  ASSERT_EQ(Chain().size(), authored.size());
  for (std::size_t i = 0; i < authored.size(); ++i) {
    // Serialised text is compared rather than JSON values, so a number that comes back as 5.0
    // instead of 5 fails too.
    EXPECT_EQ(written[i].dump(), authored[i].dump()) << "task " << i;
    EXPECT_EQ(Chain()[i]->GetTaskIcon(), authored[i].at("taskIcon").get<std::string>()) << "task " << i;
    EXPECT_EQ(Chain()[i]->GetTaskDescription(), authored[i].at("taskDescription").get<std::string>()) << "task " << i;
  }
}

// One kind of task: its record as JSON text and what the built task should answer. The target
// value is the targetCount for collecting and selling, but 1 for building and upgrading.
// UpgradeCraftTool, for instance, has targetUpgradeLevel 3 and still expects 1.
struct TaskKindCase {
  std::string name;
  std::string record;
  int targetValue;
  // The object the navigation arrow points at; empty for a task without a place.
  std::string navigationObject;
};

// GoogleTest finds this by its name and prints the short case name instead of the whole parameter.
void PrintTo(const TaskKindCase& kind, std::ostream* out) { *out << kind.name; }

class GameTaskKindTest : public GameTaskRecordsTest, public ::testing::WithParamInterface<TaskKindCase> {};

TEST_P(GameTaskKindTest, ReadsItsFieldsAndWritesThemBackInTheAuthoredOrder) {
  const TaskKindCase& kind = GetParam();
  const Json authored = Json::array({Json::parse(kind.record)});
  const Json written = WriteBack(authored);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].dump(), authored[0].dump());
  ASSERT_EQ(Chain().size(), 1u);
  const IGameTask& task = *Chain()[0];
  EXPECT_EQ(task.GetTaskIcon(), authored[0].at("taskIcon").get<std::string>());
  EXPECT_EQ(task.GetTaskDescription(), authored[0].at("taskDescription").get<std::string>());
  EXPECT_EQ(task.GetTaskTargetValue(), kind.targetValue);
  if (kind.navigationObject.empty()) {
    EXPECT_EQ(task.GetNavigationTarget(), nullptr);
  } else {
    // Asserted first because the next line dereferences the object.
    ASSERT_NE(Object(kind.navigationObject), nullptr);
    // Compares addresses, so the task must point at the very object built for its ref and not at
    // one that merely looks the same.
    EXPECT_EQ(task.GetNavigationTarget(), &Object(kind.navigationObject)->GetTransform());
  }
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GameTaskKindTest,
    ::testing::Values(
        TaskKindCase{"Build", R"({"type": "BuildGameTask", "taskIcon": "sprites/icon_task.png",
                                  "buildingObject": {"ref": "seller"}, "taskDescription": "Build the seller"})",
                     1, "seller"},
        TaskKindCase{"Collect", R"({"type": "CollectResourceGameTask", "taskIcon": "sprites/icon_wood.png",
                                    "resourceTag": {"name": "Resource/Wood", "id": "828d4258-af7b-4820-adbe-62999a1b28d2"},
                                    "targetCount": 10, "taskDescription": "Collect 10 wood"})",
                     10, ""},
        TaskKindCase{"Sell", R"({"type": "SellResourceGameTask", "taskIcon": "sprites/icon_money.png",
                                 "resourceTag": {"name": "Resource/Wood", "id": "828d4258-af7b-4820-adbe-62999a1b28d2"},
                                 "targetCount": 5, "taskDescription": "Sell 5 wood"})",
                     5, ""},
        TaskKindCase{"UpgradeBackpack", R"({"type": "UpgradeBackpackGameTask", "taskIcon": "sprites/icon_backpack.png",
                                            "targetUpgradeLevel": 2, "taskDescription": "Upgrade the backpack"})",
                     1, ""},
        TaskKindCase{"UpgradeBuilding", R"({"type": "UpgradeBuildingGameTask", "taskIcon": "sprites/icon_task.png",
                                            "buildingObject": {"ref": "workshop"}, "targetUpgradeLevel": 2,
                                            "taskDescription": "Upgrade the workshop"})",
                     1, "workshop"},
        TaskKindCase{"UpgradeCraftTool", R"({"type": "UpgradeCraftToolGameTask", "taskIcon": "sprites/icon_axe.png",
                                             "craftToolTag": {"name": "CraftTool/Axe", "id": "1b7704ff-1f11-4c50-82c3-aa691a687923"},
                                             "targetUpgradeLevel": 3, "taskDescription": "Upgrade the axe"})",
                     1, ""}),
    [](const ::testing::TestParamInfo<TaskKindCase>& info) { return info.param.name; });

}  // namespace
}  // namespace game::world_test
