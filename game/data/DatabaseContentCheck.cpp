/*
 * Checks loaded data files for content that is well formed but wrong and gathers one text line per
 * problem. A first pass collects the ids of the tags databases; a second tests the class of each
 * object and sends resource, tool and backpack databases to their own checks. Those checks share
 * the known ids, the current file name and the problem list, so the first pass must be complete
 * before the second starts. Problems are collected rather than thrown, so one run reports them
 * together.
 */
#include "game/data/DatabaseContentCheck.h"

#include <unordered_map>
#include <unordered_set>

#include "framework/core/keys/BXDatabase.h"
#include "framework/core/tags/BXTagsDatabase.h"
#include "game/data/BackpackDatabase.h"
#include "game/data/CraftResourcesDatabase.h"
#include "game/data/CraftToolsDatabase.h"
#include "platform/core/TypeRegistry.h"

namespace game {

namespace {

std::string At(const std::string& list, std::size_t index) { return list + "[" + std::to_string(index) + "]"; }

// Holds the state of one run; DatabaseContentProblems makes a new one for each call.
class ContentCheck {
 public:
  explicit ContentCheck(std::span<const LoadedDataFile> files) : files_(files) {}

  std::vector<std::string> Run() {
    // Tags go first in a pass of their own, so a database listed before the tags file is still
    // checked against its ids.
    for (const LoadedDataFile& loaded : files_) {
      if (const auto* tags = dynamic_cast<const brevix::BXTagsDatabase*>(loaded.object.get())) {
        CheckTags(loaded.file, *tags);
      }
    }
    for (const LoadedDataFile& loaded : files_) {
      // Set before any check, because Report reads the file name through this pointer.
      file_ = &loaded.file;
      const platform::Object* object = loaded.object.get();
      if (dynamic_cast<const brevix::BXDatabase*>(object) == nullptr) {
        const platform::ClassInfo* info = platform::TypeRegistry::Instance().FindRuntimeClass(*object);
        Report("class", "expected a database class, " + (info != nullptr ? info->name : std::string("its class")) +
                            " is not one");
      } else if (const auto* resources = dynamic_cast<const CraftResourcesDatabase*>(object)) {
        CheckResources(*resources);
      } else if (const auto* tools = dynamic_cast<const CraftToolsDatabase*>(object)) {
        CheckTools(*tools);
      } else if (const auto* backpack = dynamic_cast<const BackpackDatabase*>(object)) {
        CheckBackpack(*backpack);
      }
    }
    // A member is not moved implicitly on return, so the move avoids a copy and leaves this
    // checker spent.
    return std::move(problems_);
  }

 private:
  void CheckTags(const std::string& file, const brevix::BXTagsDatabase& tags) {
    file_ = &file;
    haveTags_ = true;
    // Maps each id to the "group/tag" name that first used it, within this one tags database;
    // knownTags_ gathers the ids across files.
    std::unordered_map<std::string, std::string> owners;
    const auto& groups = tags.Groups();
    for (std::size_t g = 0; g < groups.size(); ++g) {
      for (std::size_t t = 0; t < groups[g].Tags().size(); ++t) {
        const brevix::BXTagContainer& tag = groups[g].Tags()[t];
        const std::string name = groups[g].Name() + "/" + tag.Name();
        // For the first tag of the second group this gives "_groups[1]._tags[0]._id".
        const std::string where = At(At("_groups", g) + "._tags", t) + "._id";
        if (tag.Id().empty()) {
          Report(where, "the tag " + name + " has no id");
          // Skipped so that an empty id is neither recorded as known nor reported as a duplicate
          // of another empty one.
          continue;
        }
        // Leaves an existing entry untouched, so a third tag with the same id is also reported
        // against the first owner.
        const auto [owner, added] = owners.try_emplace(tag.Id(), name);
        if (!added) {
          Report(where, "the tag id " + tag.Id() + " of " + name + " is already " + owner->second + "'s");
        }
        knownTags_.insert(tag.Id());
      }
    }
  }

  void CheckTag(const std::string& where, const brevix::BXTag& tag) {
    // Without a tags database there is nothing to compare with, so no tag is reported; a None tag
    // counts as a deliberate blank.
    if (!haveTags_ || tag.IsNone() || knownTags_.contains(tag.Id())) return;
    Report(where, "the tag " + tag.Name() + " (" + tag.Id() + ") is not in the tags database");
  }

  void NotNegative(const std::string& where, const char* what, int value) {
    if (value < 0) Report(where, "expected a " + std::string(what) + " of 0 or more, found " + std::to_string(value));
  }

  void CheckResources(const CraftResourcesDatabase& database) {
    const auto& records = database.CraftResourceData();
    for (std::size_t i = 0; i < records.size(); ++i) {
      // The path starts with the field name registered by the database, so a report leads to the
      // entry in the data, such as "craftResourcesData[3].price".
      const std::string entry = At("craftResourcesData", i);
      CheckTag(entry + ".tag", records[i].Tag());
      NotNegative(entry + ".price", "price", records[i].Price());
    }
  }

  void CheckTools(const CraftToolsDatabase& database) {
    const auto& tools = database.CraftToolsData();
    for (std::size_t i = 0; i < tools.size(); ++i) {
      const std::string entry = At("craftToolsData", i);
      CheckTag(entry + ".tag", tools[i].Tag());
      const auto& levels = tools[i].UpgradesData();
      for (std::size_t level = 0; level < levels.size(); ++level) {
        // The index in the path is also the level, so "craftToolsData[0].upgradesData[2].price" is
        // level 2 of the first tool.
        NotNegative(At(entry + ".upgradesData", level) + ".price", "price", levels[level].Price());
      }
    }
  }

  void CheckBackpack(const BackpackDatabase& database) {
    const auto& tags = database.BackpackResourceTags();
    for (std::size_t i = 0; i < tags.size(); ++i) CheckTag(At("backPackResourceTags", i), tags[i]);
    const auto& levels = database.BackpackUpgradesData();
    for (std::size_t level = 0; level < levels.size(); ++level) {
      const std::string entry = At("backpackUpgradesData", level);
      NotNegative(entry + ".price", "price", levels[level].Price());
      NotNegative(entry + ".capacity", "capacity", levels[level].Capacity());
    }
  }

  void Report(const std::string& where, const std::string& problem) {
    problems_.push_back(*file_ + ": " + where + ": " + problem);
  }

  std::span<const LoadedDataFile> files_;
  // Borrowed from the file being checked and null until a pass sets it, so Report must not run
  // earlier.
  const std::string* file_ = nullptr;
  // Kept apart from knownTags_ because a tags database with no tags still makes every tag other
  // than None unknown.
  bool haveTags_ = false;
  std::unordered_set<std::string> knownTags_;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> DatabaseContentProblems(std::span<const LoadedDataFile> files) {
  return ContentCheck(files).Run();
}

}  // namespace game
