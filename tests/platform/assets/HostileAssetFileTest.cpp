#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestBehaviours.h"
#include "platform/assets/DataAssets.h"
#include "platform/assets/LoadError.h"
#include "platform/assets/SceneDocument.h"
#include "platform/core/JsonNesting.h"

namespace platform::testing {
namespace {

// A scene whose one root holds `depth` generations of children.
std::string DeepScene(std::size_t depth) {
  std::string text = R"({"objects": [)";
  for (std::size_t i = 0; i < depth; ++i) text += R"({"children": [)";
  text += "{}";
  for (std::size_t i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

class Scratch {
 public:
  Scratch() {
    // Beside the test binary, where no other build's run of the test empties it.
    root_ = std::filesystem::path(TS_TEST_BINARY_DIR) /
            ("hostile-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "scenes");
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  void Write(const std::string& key, const std::string& text) const { std::ofstream(root_ / key) << text; }
  [[nodiscard]] const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// The reader walks a file by recursion, so nesting far past any real file must
// be refused up front, naming the file, and never reach the stack.
TEST(HostileAssetFileTest, ASceneNestedPastTheLimitIsRefusedNamingTheFile) {
  for (const std::size_t depth : {std::size_t{200}, std::size_t{100000}}) {
    SCOPED_TRACE(depth);
    try {
      (void)SceneDocument::ParseText(DeepScene(depth), "scenes/deep.json", SceneDocument::Kind::Scene);
      FAIL() << "accepted";
    } catch (const LoadError& error) {
      EXPECT_EQ(error.File(), "scenes/deep.json");
      EXPECT_NE(error.Problem().find("nested at most 256 levels deep"), std::string::npos) << error.what();
    }
  }
}

// The JSON library reports a number too large for a double as another kind of
// error than a syntax error; it must still be a refusal naming the file.
TEST(HostileAssetFileTest, ANumberPastTheRangeOfADoubleIsRefusedNamingTheFile) {
  try {
    (void)SceneDocument::ParseText(R"({"objects": [{"layer": 1e309}]})", "scenes/big.json", SceneDocument::Kind::Scene);
    FAIL() << "accepted";
  } catch (const LoadError& error) {
    EXPECT_EQ(error.File(), "scenes/big.json");
    EXPECT_NE(error.Problem().find("expected well-formed JSON"), std::string::npos) << error.what();
  }
}

TEST(HostileAssetFileTest, ASceneWithinTheLimitIsRead) {
  const auto document = SceneDocument::ParseText(DeepScene(100), "scenes/deep.json", SceneDocument::Kind::Scene);
  EXPECT_EQ(document->ObjectCount(), 101u);
}

// Each template holds eight instances of the one before: seven levels make
// two million objects from a few small files.
TEST(HostileAssetFileTest, TemplatesThatMultiplyPastTheCapAreRefusedNamingTheFile) {
  const Scratch scratch;
  std::filesystem::create_directories(scratch.Root() / "templates");
  scratch.Write("templates/t0.json", R"({"objects": [{"name": "leaf"}]})");
  for (int level = 1; level <= 7; ++level) {
    std::string children;
    for (int i = 0; i < 8; ++i) {
      children +=
          std::string(i == 0 ? "" : ", ") + R"({"template": "templates/t)" + std::to_string(level - 1) + R"(.json"})";
    }
    scratch.Write("templates/t" + std::to_string(level) + ".json",
                  R"({"objects": [{"children": [)" + children + "]}]}");
  }
  scratch.Write("scenes/chain.json", R"({"objects": [{"template": "templates/t7.json"}]})");
  try {
    (void)SceneDocument::ReadFile(scratch.Root(), "scenes/chain.json", SceneDocument::Kind::Scene);
    FAIL() << "accepted";
  } catch (const LoadError& error) {
    EXPECT_TRUE(error.File().starts_with("templates/t")) << error.what();
    EXPECT_NE(error.Problem().find("expected at most 200000 objects in one file"), std::string::npos) << error.what();
  }
  const auto within = SceneDocument::ReadFile(scratch.Root(), "templates/t4.json", SceneDocument::Kind::Template);
  EXPECT_EQ(within->ObjectCount(), 4681u) << "a root and eight copies of the level below, four levels down";
}

TEST(HostileAssetFileTest, ADataFileNestedPastTheLimitIsRefusedNamingTheFile) {
  const Scratch scratch;
  std::filesystem::create_directories(scratch.Root() / "data");
  scratch.Write("data/deep.json",
                R"({"class": "x", "fields": {"a": )" + std::string(70000, '[') + std::string(70000, ']') + "}}");
  DataAssets data(scratch.Root());
  try {
    (void)data.Load(DataRef("data/deep.json"));
    FAIL() << "accepted";
  } catch (const LoadError& error) {
    EXPECT_EQ(error.File(), "data/deep.json");
    EXPECT_NE(error.Problem().find("nested at most"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace platform::testing
