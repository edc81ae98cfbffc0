#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace game {

// A data file as it was loaded: its key under the assets folder and its object.
struct LoadedDataFile {
  std::string file;
  std::shared_ptr<platform::Object> object;
};

// What the readers of the databases would take without a word but must not:
// a data file whose class is no database, a tag id given to two tags, a record
// naming a tag the tags database does not hold, a negative price or capacity.
// One line per problem, naming the file and the entry ("data/db_backpack.json:
// backpackUpgradesData[2].capacity: ..."). Tags are checked against the tags
// database among `files`, when there is one.
[[nodiscard]] std::vector<std::string> DatabaseContentProblems(std::span<const LoadedDataFile> files);

}  // namespace game
