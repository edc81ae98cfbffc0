/*
 * Holds the expected order of the game's systems as three name lists and compares the table of
 * system rows with them from both sides. Faults goes from the rows to the lists and checks
 * position, order and the class made; EmptyPlaces goes from the lists to the rows and finds places
 * that nobody fills. Both return lines of text, so the same helpers run on the real table, where
 * the result must be empty, and on small made-up tables, where the exact lines are expected.
 */
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "game/root/SystemTable.h"
#include "platform/ecs/World.h"

namespace game {
namespace {

// Every system of the game in the order its list runs it.
constexpr std::array<std::string_view, 3> kPhysicsStep{
    "InteractionZoneTimerSystem",
    "InteractionZoneSystem",
    "BXPhysics3DCleanSystem",
};

// A row's position is the index here plus one, so a name put in the middle moves the ones after it
// and their rows need new positions. The size is written out: too many names do not compile, but
// too few would leave empty names at the end.
constexpr std::array<std::string_view, 43> kFrame{
    "GenerateIDSystem",
    "InitElevatorSystem",
    "InitSpawnPointSystem",
    "LoadGameTaskContainerSystem",
    "GameTasksSystem",
    "InteractionZoneGraphicSystem",
    "PlayerMovementSystem",
    "MarkCraftingSystem",
    "UnmarkCraftingSystem",
    "CraftingAnimationSystem",
    "CraftHitSystem",
    "CraftResourcePointHitSystem",
    "UpdateCraftResourcePointSystem",
    "RespawnCraftResourcePointSystem",
    "DropCraftResourceSystem",
    "PickCraftResourceSystem",
    "PortalSystem",
    "CraftPointRandomizationSystem",
    "InteractionZoneSendEventSystem",
    "UpgradableBuildingMarkCharacterDropResourceSystem",
    "CharacterDropResourceSystem",
    "ResourceDroppingSystem",
    "UpdateUpgradableBuildingInteractionZoneGraphicSystem",
    "UpdateEnergyLimitZoneSystem",
    "UpdateUpgradableBuildingGraphicSystem",
    "CheckUpgradeUpgradableBuildingSystem",
    "UpgradeStationSystem",
    "UpgradeUpgradableBuildingSystem",
    "StationWheelAnimationSystem",
    "CableSystem",
    "LoadUpgradableBuildingsSystem",
    "UpdateStationCurrentEnergyCountSystem",
    "UpdateEnergyCounterGraphicSystem",
    "HouseMoneyGenerationSystem",
    "SpawnMoneySystem",
    "CleanResourceStackSystem",
    "SortResourcesStackSystem",
    "ResourcesStackMaxLabelSystem",
    "ResourceLabelSystem",
    "ElevatorSystem",
    "DestroyCraftResourceSystem",
    "DestroySystem",
    "SaveUpgradableBuildingsSystem",
};

constexpr std::array<std::string_view, 9> kLate{
    "VisibilityBoundsUpdateSystem", "VisibilityCheckSystem",     "CheckRendererVisibleSystem",
    "NavigationArrowSystem",        "RotateGraphicSystem",       "AnimateWindSystem",
    "BuildingAnimationSystem",      "DisableCameraTargetSystem", "CameraSystem",
};

std::span<const std::string_view> FullList(SystemList list) {
  switch (list) {
    case SystemList::PhysicsStep: return kPhysicsStep;
    case SystemList::Frame: return kFrame;
    case SystemList::Late: return kLate;
  }
  // Reached only for a value outside the enum. The list is then empty, so any position would count
  // as outside it.
  return {};
}

const char* ListName(SystemList list) {
  switch (list) {
    case SystemList::PhysicsStep: return "physics step";
    case SystemList::Frame: return "frame";
    case SystemList::Late: return "late";
  }
  return "?";
}

// The class name of an object without its namespaces.
std::string ClassName(const platform::ecs::ISystem& system) {
  int status = 0;
  // The demangler returns memory from malloc, so the pointer has to release it with free and not
  // with delete.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(typeid(system).name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 ? demangled.get() : typeid(system).name();
  // Cuts after the last "::", so game::(anonymous namespace)::CameraSystem becomes CameraSystem
  // and a class matches its row's name whatever namespace it is in.
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

// What is wrong with `rows` for the full lists, one line per fault.
std::vector<std::string> Faults(std::span<const SystemRow> rows) {
  std::vector<std::string> faults;
  // Each list is walked on its own, so rows of different lists may be mixed in the table; only the
  // order within one list matters.
  for (const SystemList list : {SystemList::PhysicsStep, SystemList::Frame, SystemList::Late}) {
    const auto full = FullList(list);
    int previous = 0;
    for (const SystemRow& row : rows) {
      if (row.list != list) continue;
      const std::string where = std::string(ListName(list)) + " row " + std::string(row.name);
      // The range is checked before the list is indexed. A row that fails here still goes through
      // the checks below, so one row can give several lines.
      if (row.position < 1 || row.position > static_cast<int>(full.size())) {
        faults.push_back(where + ": position " + std::to_string(row.position) + " is outside the list");
      } else if (full[static_cast<std::size_t>(row.position - 1)] != row.name) {
        faults.push_back(where + ": position " + std::to_string(row.position) + " belongs to " +
                         std::string(full[static_cast<std::size_t>(row.position - 1)]));
      }
      // Equal positions count as out of order too, so a second row at position 9 is reported even
      // if its name is right.
      if (row.position <= previous)
        faults.push_back(where + ": out of order after position " + std::to_string(previous));
      // Moves on even after a misplaced row, so the next row is compared with its direct
      // neighbour: with 9, 2, 5 only the 2 is reported.
      previous = row.position;
      // The pointer is tested before it is called. The system made in the next condition lives
      // just long enough to have its class name compared.
      if (row.make == nullptr) {
        faults.push_back(where + ": makes nothing");
      } else if (const auto system = row.make(); system == nullptr || ClassName(*system) != row.name) {
        faults.push_back(where + ": makes " + (system == nullptr ? std::string("nothing") : ClassName(*system)));
      }
    }
  }
  return faults;
}

// The places of the full lists that no row of `rows` fills, one line each.
std::vector<std::string> EmptyPlaces(std::span<const SystemRow> rows) {
  std::vector<std::string> empty;
  for (const SystemList list : {SystemList::PhysicsStep, SystemList::Frame, SystemList::Late}) {
    const auto full = FullList(list);
    for (std::size_t place = 0; place < full.size(); ++place) {
      const int position = static_cast<int>(place) + 1;
      // A place counts as filled by list and position alone. Whether the row there has the right
      // name is left to Faults, and two rows at one place go unnoticed here.
      const bool filled = std::any_of(
          rows.begin(), rows.end(), [&](const SystemRow& row) { return row.list == list && row.position == position; });
      if (!filled) {
        empty.push_back(std::string(ListName(list)) + " position " + std::to_string(position) + ": no row for " +
                        std::string(full[place]));
      }
    }
  }
  return empty;
}

// Rows naming every system of the full lists at its place, making nothing.
std::vector<SystemRow> FullRows() {
  std::vector<SystemRow> rows;
  for (const SystemList list : {SystemList::PhysicsStep, SystemList::Frame, SystemList::Late}) {
    const auto full = FullList(list);
    for (std::size_t place = 0; place < full.size(); ++place) {
      // The maker stays null because EmptyPlaces does not look at it; Faults would report each of
      // these rows as making nothing.
      rows.push_back({list, static_cast<int>(place) + 1, full[place], nullptr});
    }
  }
  return rows;
}

TEST(SystemTableTest, EveryRowIsAtItsPlaceInTheFullLists) {
  // Checking the real table makes one instance of each row's system that has a maker, so the
  // constructors of the systems run in this test.
  const std::vector<std::string> faults = Faults(GameSystemRows());
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// Every system of the game is built, so a row that goes missing (a merge that
// drops a line) would quietly stop a system from running.
TEST(SystemTableTest, EveryPlaceOfTheFullListsHasItsRow) {
  const std::vector<std::string> empty = EmptyPlaces(GameSystemRows());
  EXPECT_TRUE(empty.empty()) << ::testing::PrintToString(empty);
}

TEST(SystemTableTest, AnEmptyPlaceIsFound) {
  struct EmptyCase {
    const char* what;
    std::function<void(std::vector<SystemRow>&)> change;
    std::vector<std::string> empty;
  };
  // The returned function holds the name by value, since it is called after this one has returned.
  // The view stays valid because the names passed in are string literals.
  const auto without = [](std::string_view name) {
    return [name](std::vector<SystemRow>& rows) {
      std::erase_if(rows, [&](const SystemRow& row) { return row.name == name; });
    };
  };
  const EmptyCase cases[] = {
      {"every place filled", [](std::vector<SystemRow>&) {}, {}},
      {"a frame row left out",
       without("HouseMoneyGenerationSystem"),
       {"frame position 34: no row for HouseMoneyGenerationSystem"}},
      {"the last physics step row left out",
       without("BXPhysics3DCleanSystem"),
       {"physics step position 3: no row for BXPhysics3DCleanSystem"}},
      {"a late row moved to the frame list",
       [](std::vector<SystemRow>& rows) {
         // The moved row keeps position 9 and so lands on a frame place that already has a row.
         // The frame list therefore reports nothing, and just the gap left in the late list shows
         // up.
         for (SystemRow& row : rows) {
           if (row.name == "CameraSystem") row.list = SystemList::Frame;
         }
       },
       {"late position 9: no row for CameraSystem"}},
  };
  for (const EmptyCase& c : cases) {
    // Each case starts from fresh full rows, because the change edits them in place.
    std::vector<SystemRow> rows = FullRows();
    c.change(rows);
    EXPECT_EQ(EmptyPlaces(rows), c.empty) << c.what;
  }
}

// Empty systems that borrow names from the lists. The unnamed namespace keeps them apart from
// other classes of the same name in the program, and ClassName drops that namespace, so they still
// match their rows.
class FakeSystem final : public platform::ecs::ISystem {};
class CameraSystem final : public platform::ecs::ISystem {};
class VisibilityCheckSystem final : public platform::ecs::ISystem {};

struct TableCase {
  const char* what;
  std::vector<SystemRow> rows;
  std::vector<std::string> faults;
};

TEST(SystemTableTest, ARowOutOfPlaceIsFound) {
  // Each bad table breaks one rule and must give exactly one line. In the swapped case both rows
  // have the right position for their name, so only the order is reported: 2 comes after 9.
  const TableCase cases[] = {
      {"in place",
       {{SystemList::Late, 2, "VisibilityCheckSystem", &MakeSystem<VisibilityCheckSystem>},
        {SystemList::Late, 9, "CameraSystem", &MakeSystem<CameraSystem>}},
       {}},
      {"wrong position",
       {{SystemList::Late, 8, "CameraSystem", &MakeSystem<CameraSystem>}},
       {"late row CameraSystem: position 8 belongs to DisableCameraTargetSystem"}},
      {"wrong list",
       {{SystemList::Frame, 9, "CameraSystem", &MakeSystem<CameraSystem>}},
       {"frame row CameraSystem: position 9 belongs to UnmarkCraftingSystem"}},
      {"position past the end",
       {{SystemList::PhysicsStep, 4, "CameraSystem", &MakeSystem<CameraSystem>}},
       {"physics step row CameraSystem: position 4 is outside the list"}},
      {"rows swapped",
       {{SystemList::Late, 9, "CameraSystem", &MakeSystem<CameraSystem>},
        {SystemList::Late, 2, "VisibilityCheckSystem", &MakeSystem<VisibilityCheckSystem>}},
       {"late row VisibilityCheckSystem: out of order after position 9"}},
      {"a name that does not match the class made",
       {{SystemList::Late, 9, "CameraSystem", &MakeSystem<FakeSystem>}},
       {"late row CameraSystem: makes FakeSystem"}},
  };
  for (const TableCase& c : cases) EXPECT_EQ(Faults(c.rows), c.faults) << c.what;
}

// The frame row stands between two late ones, so the test shows that it is passed over without
// disturbing the order of the others. The gap between positions 2 and 9 adds nothing to the built
// list.
TEST(SystemTableTest, ListsAreBuiltInTableOrderFromTheirOwnRowsOnly) {
  const std::vector<SystemRow> rows{
      {SystemList::Late, 2, "VisibilityCheckSystem", &MakeSystem<VisibilityCheckSystem>},
      {SystemList::Frame, 1, "FakeSystem", &MakeSystem<FakeSystem>},
      {SystemList::Late, 9, "CameraSystem", &MakeSystem<CameraSystem>},
  };
  platform::ecs::World world;
  platform::ecs::Systems late(world);
  AddSystems(rows, SystemList::Late, late);
  std::vector<std::string> names;
  for (const auto& system : late.GetAllSystems()) names.push_back(ClassName(*system));
  EXPECT_EQ(names, (std::vector<std::string>{"VisibilityCheckSystem", "CameraSystem"}));
}

}  // namespace
}  // namespace game
