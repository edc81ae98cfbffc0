/*
 * Checks the rules for which source file may include which, given targets with their folders and
 * links. The first two tests build the rules from SmallTree and ask about paths in it; the others
 * exercise the helpers that rank folders, pick out include lines and read the target graph from a
 * file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "tools/layering/IncludeRules.h"

namespace layering {
namespace {

// A small tree: two platform modules (physics links core), a framework module
// linking physics, a game module with a sub-folder target of its own, and a
// test folder.
std::vector<Target> SmallTree() {
  // ZLIB::ZLIB is no target of this list, so links may name outside libraries. Physics and render
  // both link core but not each other, and the player target links game_world but not the reverse;
  // the cases below rest on these gaps.
  return {
      {"platform_core", "platform/core", {}},
      {"platform_physics", "platform/physics", {"platform_core", "ZLIB::ZLIB"}},
      {"platform_render", "platform/render", {"platform_core"}},
      {"framework_entities", "framework/entities", {"platform_physics"}},
      {"game_world", "game/world", {"framework_entities"}},
      {"game_world_player", "game/world/player", {"game_world"}},
      {"test_world", "tests/game/world", {"game_world"}},
  };
}

struct IncludeCase {
  const char* what;
  const char* includer;
  const char* included;
  // Empty when the include is allowed, otherwise the exact message expected.
  std::optional<std::string> fault;
};

TEST(IncludeRulesTest, AnIncludeIsWrongWhenItReachesUpALayerOrIntoATargetNotLinked) {
  const IncludeRules rules(SmallTree());
  // Links count through other targets: game_world reaches platform_core by way of
  // framework_entities and platform_physics. A layer fault is reported ahead of a link fault,
  // since platform_core does not link game_world either, yet its message speaks of layers. Test
  // code may include unlinked targets, but shipped code may not include test code.
  const IncludeCase cases[] = {
      {"its own target", "platform/physics/Body.cpp", "platform/physics/Body.h", std::nullopt},
      {"a target it links", "platform/physics/Body.cpp", "platform/core/Log.h", std::nullopt},
      {"a target linked through another", "game/world/Tree.cpp", "platform/core/Log.h", std::nullopt},
      {"a system or third-party header", "platform/core/Log.cpp", "nlohmann/json.hpp", std::nullopt},
      {"a later layer", "platform/core/Log.cpp", "game/world/Tree.h", "reaches up from platform into game"},
      {"the layer above", "framework/entities/Entity.cpp", "game/world/Tree.h", "reaches up from framework into game"},
      {"a sibling module not linked", "platform/physics/Body.cpp", "platform/render/Mesh.h",
       "reaches platform_render, which platform_physics does not link"},
      {"a lower layer not linked", "framework/entities/Entity.cpp", "platform/render/Mesh.h",
       "reaches platform_render, which framework_entities does not link"},
      {"a parent folder's target it links", "game/world/player/Joystick.cpp", "game/world/Tree.h", std::nullopt},
      {"a sub-folder's target it does not link", "game/world/Tree.cpp", "game/world/player/Joystick.h",
       "reaches game_world_player, which game_world does not link"},
      {"a test including across the tree", "tests/game/world/TreeTest.cpp", "platform/render/Mesh.h", std::nullopt},
      {"shipped code including a test helper", "game/world/Tree.cpp", "tests/game/world/Helper.h",
       "reaches test_world, which game_world does not link"},
  };
  for (const IncludeCase& c : cases) EXPECT_EQ(rules.Check(c.includer, c.included), c.fault) << c.what;
}

TEST(IncludeRulesTest, AFileBelongsToTheTargetWithTheDeepestFolderHoldingIt) {
  const IncludeRules rules(SmallTree());
  // This path lies under both game/world and game/world/player, and the longer folder wins.
  EXPECT_EQ(rules.OwnerOf("game/world/player/Joystick.cpp"), "game_world_player");
  EXPECT_EQ(rules.OwnerOf("game/world/Tree.cpp"), "game_world");
  // The path begins with the text "game/world" but goes on with "ly" instead of a slash, so it
  // lies outside that folder.
  EXPECT_EQ(rules.OwnerOf("game/worldly/Thing.cpp"), std::nullopt) << "a folder is matched whole";
  EXPECT_EQ(rules.OwnerOf("app/Main.cpp"), std::nullopt);
}

TEST(IncludeRulesTest, LayersAreTheFourTopFoldersInOrder) {
  EXPECT_EQ(LayerOf("platform/core/Log.h"), 0);
  EXPECT_EQ(LayerOf("framework/entities/Entity.h"), 1);
  EXPECT_EQ(LayerOf("game/world/Tree.h"), 2);
  EXPECT_EQ(LayerOf("app/Main.cpp"), 3);
  // Tests stand outside the layers and so have no rank to compare; "platformer" merely begins like
  // a layer's name.
  EXPECT_EQ(LayerOf("tests/game/world/TreeTest.cpp"), std::nullopt);
  EXPECT_EQ(LayerOf("platformer/Thing.h"), std::nullopt);
}

TEST(IncludeRulesTest, OnlyQuotedIncludesAreRead) {
  // Spaces around the '#' and a trailing comment are accepted. A quoted path in a #define and a
  // path without its closing quote are not, so two of the six lines count, in text order.
  const std::string text =
      "#include <vector>\n"
      "#include \"platform/core/Log.h\"\n"
      "  #  include   \"game/world/Tree.h\"  // spaced\n"
      "// #include is mentioned in a comment\n"
      "#define INCLUDE \"not/an/include.h\"\n"
      "#include \"unterminated.h\n";
  EXPECT_EQ(QuotedIncludes(text), (std::vector<std::string>{"platform/core/Log.h", "game/world/Tree.h"}));
}

TEST(IncludeRulesTest, TheTargetGraphIsReadAndALineThatDoesNotFitIsNamed) {
  const platform::testing::TempFolder folder{"ts-layering"};
  const std::filesystem::path graph = folder.Path() / "target-graph.txt";
  // Tabs part name, folder and links, and semicolons part the links. The blank line yields no
  // target, so three lines give two. The unnamed stream closes at the end of the statement, which
  // puts the text on disk before it is read.
  std::ofstream(graph) << "platform_core\tplatform/core\t\n"
                          "\n"
                          "framework_core\tframework/core\tplatform_core;glm::glm\n";
  const std::vector<Target> targets = ReadTargetGraph(graph);
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[0].name, "platform_core");
  EXPECT_TRUE(targets[0].links.empty());
  EXPECT_EQ(targets[1].folder, "framework/core");
  EXPECT_EQ(targets[1].links, (std::vector<std::string>{"platform_core", "glm::glm"}));

  std::ofstream(graph) << "platform_core\tplatform/core\t\njust a name\n";
  try {
    (void)ReadTargetGraph(graph);
    ADD_FAILURE() << "a line without a folder was taken";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("target-graph.txt:2"), std::string::npos) << error.what();
  }
  EXPECT_THROW((void)ReadTargetGraph(folder.Path() / "missing.txt"), std::runtime_error);
}

}  // namespace
}  // namespace layering
