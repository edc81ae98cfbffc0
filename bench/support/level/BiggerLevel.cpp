/*
 * Makes a temporary copy of the assets whose level file holds more trees, rocks and houses. The
 * constructor copies the whole asset folder, then rewrites the level as text, putting the new
 * instances at the head of its object list. The destructor deletes the copy. At scale 1 or less
 * nothing is copied and the default assets are used in place.
 */
#include "bench/support/level/BiggerLevel.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "bench/support/level/LevelRun.h"
#include "platform/assets/AssetStore.h"

namespace bench {

namespace {

// Each entry ends with a comma because it is put in front of the level's existing objects, so at
// least one must follow.
void AddInstance(std::string& objects, const std::string& templ, const std::string& name, float x, float y, float z) {
  objects += R"({"template": "templates/World/)" + templ + R"(", "name": ")" + name +
             R"(", "transform": {"position": [)" + std::to_string(x) + ", " + std::to_string(y) + ", " +
             std::to_string(z) + "]}},\n";
}

void GrowLevel(const std::filesystem::path& levelFile, int scale) {
  std::string level;
  {
    // The inner block closes the file before it is opened again for writing below.
    std::ifstream in(levelFile);
    level.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string added;
  // Eight trees for each step of scale, nine to a row. Scale 3 adds 16, named from Tree 9 to Tree
  // 24; i = 10 falls in column 1 of row 1, at x = -17.4 and z = -17.3.
  for (int i = 0; i < 8 * (scale - 1); ++i) {
    AddInstance(added, "Tree.json", "Tree " + std::to_string(9 + i), -19.0f + static_cast<float>(i % 9) * 1.6f, 0.0f,
                -19.5f + static_cast<float>(i / 9) * 2.2f);
  }
  for (int i = 0; i < 6 * (scale - 1); ++i) {
    AddInstance(added, "Rock.json", "Rock " + std::to_string(7 + i), 7.0f + static_cast<float>(i % 9) * 1.5f, 0.0f,
                -19.5f + static_cast<float>(i / 9) * 2.6f);
  }
  for (int i = 0; i < scale - 1; ++i) {
    AddInstance(added, "Buildings/House.json", "House " + std::to_string(2 + i),
                -6.0f + static_cast<float>(i % 4) * 4.0f, 6.0f, 8.0f + static_cast<float>(i / 4) * 4.0f);
  }
  // Only the first "objects" list is changed. The replacement is a format string in which a dollar
  // sign is special, so the added names and templates must not contain one.
  level = std::regex_replace(level, std::regex("\"objects\"\\s*:\\s*\\["), "\"objects\": [\n" + added,
                             std::regex_constants::format_first_only);
  std::ofstream(levelFile) << level;
}

}  // namespace

BiggerLevel::BiggerLevel(const std::filesystem::path& root, int scale)
    : copy_(scale > 1 ? std::filesystem::path(root.string() + "-" + std::to_string(::getpid()))
                      : std::filesystem::path()),
      assets_(scale > 1 ? copy_ : platform::AssetStore::DefaultRoot()) {
  if (scale <= 1) return;
  // A folder left under the same name would make the copy fail on files that already exist.
  std::filesystem::remove_all(copy_);
  std::filesystem::copy(platform::AssetStore::DefaultRoot(), copy_, std::filesystem::copy_options::recursive);
  GrowLevel(copy_ / kLevelScene, scale);
}

BiggerLevel::~BiggerLevel() {
  // An empty path means that no copy was made, so the default assets are left alone.
  if (!copy_.empty()) std::filesystem::remove_all(copy_);
}

}  // namespace bench
