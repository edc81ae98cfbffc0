#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage/PreferenceStore.h"

namespace app::testing {

inline const std::vector<std::string> kWalletResources = {"Resource/Wood", "Resource/Rock", "Resource/Money"};

// The save keys of the upgrades the upgrade popup sells, by the name its rows give them.
inline const std::map<std::string, std::string> kUpgradeKeys = {
    {"Inventory", "Backpack"}, {"Axe", "CraftTool_CraftTool/Axe"}, {"Pickaxe", "CraftTool_CraftTool/Pickaxe"}};

// One "Economy: ..." line of the game's log: a move of the wallet, written
// just before the save that makes it.
struct EconomyRecord {
  enum class Kind { Picked, Paid, Sold, Bought, ProgressReset, Unreadable };
  Kind kind = Kind::Picked;
  std::string resource;  // picked, paid or sold; for a purchase, what paid for it
  int count = 0;         // units picked, paid or sold; the price of a purchase
  std::string proceedsResource;
  int proceeds = 0;
  std::string building;                // the building's id, as the store writes it
  int level = 0;                       // the building's level when paid into, or the level bought
  std::string upgrade;                 // the upgrade bought
  std::map<std::string, int> emptied;  // what the wallet held at a progress reset
  std::string line;
};

// Every economy line of a log file, in order; a line cut short by the kill
// (no line end) was never finished, and neither was its save.
inline std::vector<EconomyRecord> ReadEconomyRecords(const std::filesystem::path& log) {
  std::ifstream file(log);
  std::stringstream all;
  all << file.rdbuf();
  const std::string text = all.str();
  std::vector<EconomyRecord> records;
  const std::string prefix = "[info] Economy: ";
  for (std::size_t at = 0, end = 0; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = text.substr(at, end - at);
    if (line.rfind(prefix, 0) != 0) continue;
    std::istringstream words(line.substr(prefix.size()));
    std::string verb;
    std::string skip;
    words >> verb;
    EconomyRecord record;
    record.line = line;
    if (verb == "picked") {
      record.kind = EconomyRecord::Kind::Picked;
      words >> record.count >> record.resource;
    } else if (verb == "paid") {
      record.kind = EconomyRecord::Kind::Paid;
      words >> record.count >> record.resource >> skip >> skip >> record.building >> skip >> skip >> record.level;
    } else if (verb == "sold") {
      record.kind = EconomyRecord::Kind::Sold;
      words >> record.count >> record.resource >> skip >> record.proceeds >> record.proceedsResource;
    } else if (verb == "bought") {
      record.kind = EconomyRecord::Kind::Bought;
      words >> skip >> record.level >> skip >> record.upgrade >> skip >> record.count >> record.resource;
    } else if (verb == "progress") {
      record.kind = EconomyRecord::Kind::ProgressReset;
      words >> skip >> skip;
      int count = 0;
      std::string resource;
      while (words >> count >> resource) {
        if (resource.ends_with(',')) resource.pop_back();
        record.emptied[resource] = count;
      }
      if (record.emptied.empty()) record.kind = EconomyRecord::Kind::Unreadable;
      words.clear();
    } else {
      record.kind = EconomyRecord::Kind::Unreadable;
    }
    if (words.fail()) record.kind = EconomyRecord::Kind::Unreadable;
    records.push_back(std::move(record));
  }
  return records;
}

// What the store holds of the economy.
struct SavedEconomy {
  std::map<std::string, int> wallet;
  // Building id -> its level and the units paid towards the next one.
  std::map<std::string, std::pair<int, std::map<std::string, int>>> buildings;
  std::map<std::string, int> upgrades;  // save key -> level
};

inline SavedEconomy ReadSavedEconomy(const platform::PreferenceStore& store) {
  SavedEconomy saved;
  for (const std::string& resource : kWalletResources) saved.wallet[resource] = store.GetInt("Resource_" + resource, 0);
  for (const auto& [name, key] : kUpgradeKeys) saved.upgrades[key] = store.GetInt(key, 0);
  const std::string text = store.GetString("UpgradableBuildings");
  if (text.empty()) return saved;
  // Kept in a variable: a range over a member of the parsed temporary would outlive it.
  const nlohmann::json record = nlohmann::json::parse(text);
  for (const auto& container : record.at("containers")) {
    auto& [level, paid] = saved.buildings[container.at("id").dump()];
    level = container.at("currentLevel").get<int>();
    for (const auto& count : container.at("currentResourcesCounts")) {
      paid[count.at("resourceTagName").at("name").get<std::string>()] = count.at("count").get<int>();
    }
  }
  return saved;
}

// The game's economy lines of one folder over all its runs, checked against
// its store: per resource, the wallet plus what was paid into buildings, sold
// and spent on upgrades is exactly what was picked up and earned (coins and
// sales) since the last progress reset, and what each reset emptied is what
// the moves before it left; what each building holds towards its
// next level is what was paid into it at its level; each upgrade's saved
// level is the last one bought.
class EconomyLedger {
 public:
  void Add(const std::vector<EconomyRecord>& records) {
    records_.insert(records_.end(), records.begin(), records.end());
  }
  [[nodiscard]] bool Empty() const { return records_.empty(); }
  [[nodiscard]] const EconomyRecord& Last() const { return records_.back(); }
  void DropLast() { records_.pop_back(); }

  // What does not add up between the records (all, or all but the last) and the store; none when it does.
  [[nodiscard]] std::optional<std::string> Mismatch(const SavedEconomy& saved, bool withLast = true) const {
    const std::size_t count = withLast || records_.empty() ? records_.size() : records_.size() - 1;
    std::map<std::string, int> wallet;
    std::map<std::pair<std::string, int>, std::map<std::string, int>> paidAt;
    std::map<std::string, int> upgrades;
    std::ostringstream problems;
    for (std::size_t i = 0; i < count; ++i) {
      const EconomyRecord& record = records_[i];
      switch (record.kind) {
        case EconomyRecord::Kind::Unreadable: problems << "a line the test cannot read: " << record.line << "\n"; break;
        case EconomyRecord::Kind::Picked: wallet[record.resource] += record.count; break;
        case EconomyRecord::Kind::Paid:
          wallet[record.resource] -= record.count;
          paidAt[{record.building, record.level}][record.resource] += record.count;
          break;
        case EconomyRecord::Kind::Sold:
          wallet[record.resource] -= record.count;
          wallet[record.proceedsResource] += record.proceeds;
          break;
        case EconomyRecord::Kind::Bought: {
          wallet[record.resource] -= record.count;
          const auto key = kUpgradeKeys.find(record.upgrade);
          if (key == kUpgradeKeys.end()) {
            problems << "an upgrade the test does not know: " << record.line << "\n";
          } else {
            upgrades[key->second] = record.level;
          }
          break;
        }
        case EconomyRecord::Kind::ProgressReset:
          // The playthrough's last balance, as the store cannot show it afterwards.
          for (const std::string& resource : kWalletResources) {
            const int held = record.emptied.contains(resource) ? record.emptied.at(resource) : 0;
            if (held != wallet[resource]) {
              problems << resource << ": the progress reset emptied " << held << " but the moves before it leave "
                       << wallet[resource] << "\n";
            }
          }
          // A new playthrough: the wallet and the buildings start again; upgrades are kept.
          wallet.clear();
          paidAt.clear();
          break;
      }
    }
    for (const std::string& resource : kWalletResources) {
      const int held = saved.wallet.contains(resource) ? saved.wallet.at(resource) : 0;
      const int accounted = wallet[resource];
      if (held != accounted) {
        problems << resource << ": the wallet holds " << held << " but picking, earning, paying, selling and buying"
                 << " leave " << accounted << "\n";
      }
    }
    for (const auto& [building, level] : [&] {
           std::map<std::string, int> highest;
           for (const auto& [at, paid] : paidAt) highest[at.first] = std::max(highest[at.first], at.second);
           return highest;
         }()) {
      const auto record = saved.buildings.find(building);
      if (record == saved.buildings.end()) {
        problems << "building " << building << " was paid into but has no saved record\n";
      } else if (record->second.first < level) {
        problems << "building " << building << " was paid into at level " << level << " but is saved at level "
                 << record->second.first << "\n";
      }
    }
    for (const auto& [building, record] : saved.buildings) {
      const auto& [level, counts] = record;
      const auto paid = paidAt.find({building, level});
      for (const std::string& resource : kWalletResources) {
        const int held = counts.contains(resource) ? counts.at(resource) : 0;
        const int accounted = paid == paidAt.end() || !paid->second.contains(resource) ? 0 : paid->second.at(resource);
        if (held != accounted) {
          problems << "building " << building << " at level " << level << " holds " << held << " " << resource
                   << " but was paid " << accounted << " at that level\n";
        }
      }
    }
    for (const auto& [key, level] : saved.upgrades) {
      const int bought = upgrades.contains(key) ? upgrades.at(key) : 0;
      if (level != bought)
        problems << key << " is saved at level " << level << " but level " << bought << " was bought\n";
    }
    if (problems.str().empty()) return std::nullopt;
    return problems.str();
  }

 private:
  std::vector<EconomyRecord> records_;
};

}  // namespace app::testing
