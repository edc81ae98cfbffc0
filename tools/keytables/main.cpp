// Writes the game's generated key tables from the databases:
//
//   generate_key_tables --assets <assets folder> --out <folder> [--check <folder>]
//
// Every data file under <assets>/data whose database generates tables gives a
// header and a source per table, written into --out. With --check, each table
// written is compared with the one of that name in the checked folder, and the
// checked folder must hold no table the databases no longer make; any
// difference is listed and the exit status is 1. Bad arguments or a data file
// that cannot be read exit with 2.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/keys/BXDatabase.h"
#include "platform/assets/DataAssets.h"
#include "platform/assets/LoadError.h"
#include "platform/core/TypeRegistry.h"
#include "tools/keytables/KeyTableWriter.h"

namespace {

struct Options {
  std::filesystem::path assets;
  std::filesystem::path out;
  std::optional<std::filesystem::path> check;
};

std::optional<Options> ParseOptions(std::span<char*> arguments) {
  Options options;
  for (std::size_t i = 1; i + 1 < arguments.size(); i += 2) {
    const std::string_view name = arguments[i];
    const std::filesystem::path value = arguments[i + 1];
    if (name == "--assets") {
      options.assets = value;
    } else if (name == "--out") {
      options.out = value;
    } else if (name == "--check") {
      options.check = value;
    } else {
      std::cerr << "generate_key_tables: unknown option " << name << "\n";
      return std::nullopt;
    }
  }
  if (arguments.size() % 2 == 0 || options.assets.empty() || options.out.empty()) {
    std::cerr << "usage: generate_key_tables --assets <assets folder> --out <folder> [--check <folder>]\n";
    return std::nullopt;
  }
  return options;
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Whether the data file holds a database; other data assets (a version
// record) and classes this tool does not link make no tables.
bool IsDatabaseFile(const std::filesystem::path& file) {
  const nlohmann::json document = nlohmann::json::parse(ReadText(file), nullptr, false);
  if (!document.is_object() || !document.contains("class") || !document["class"].is_string()) return true;
  const platform::TypeRegistry& registry = platform::TypeRegistry::Instance();
  const platform::ClassInfo* info = registry.FindByName(document["class"].get<std::string>());
  return info != nullptr && registry.IsAssignable(info->id, platform::TypeOf<brevix::BXDatabase>());
}

// Every table the databases make, by file name, in data file order.
std::map<std::string, std::string> GenerateTables(const std::filesystem::path& assets) {
  std::vector<std::filesystem::path> dataFiles;
  for (const auto& entry : std::filesystem::directory_iterator(assets / "data")) {
    if (entry.path().extension() == ".json") dataFiles.push_back(entry.path());
  }
  std::sort(dataFiles.begin(), dataFiles.end());

  platform::DataAssets data(assets);
  std::map<std::string, std::string> tables;
  for (const auto& file : dataFiles) {
    const std::string key = "data/" + file.filename().string();
    if (!IsDatabaseFile(file)) continue;
    const auto database = std::dynamic_pointer_cast<brevix::BXDatabase>(data.Load(platform::DataRef(key)));
    if (database == nullptr) continue;
    for (const brevix::BXGenerationData& record : database->Generate()) {
      for (keytables::GeneratedFile& generated : keytables::WriteKeyTable(record)) {
        if (!tables.emplace(generated.name, std::move(generated.text)).second) {
          throw std::invalid_argument(key + ": a second database makes " + generated.name);
        }
      }
    }
  }
  return tables;
}

// The names of the files of the checked folder that look like generated tables.
std::set<std::string> CheckedTables(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    const bool table =
        name.starts_with("BX") && (entry.path().extension() == ".h" || entry.path().extension() == ".cpp");
    if (table) names.insert(name);
  }
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(std::span<char*>(argv, static_cast<std::size_t>(argc)));
  if (!options) return 2;

  std::map<std::string, std::string> tables;
  try {
    tables = GenerateTables(options->assets);
    std::filesystem::create_directories(options->out);
    for (const auto& [name, text] : tables) std::ofstream(options->out / name, std::ios::binary) << text;
  } catch (const platform::LoadError& error) {
    std::cerr << "generate_key_tables: " << error.what() << "\n";
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "generate_key_tables: " << error.what() << "\n";
    return 2;
  }
  if (!options->check) return 0;

  std::vector<std::string> differences;
  for (const auto& [name, text] : tables) {
    const std::filesystem::path committed = *options->check / name;
    if (!std::filesystem::exists(committed)) {
      differences.push_back(name + " is made by the databases but missing from " + options->check->string());
    } else if (ReadText(committed) != text) {
      differences.push_back(name + " differs from what the databases make (see " + (options->out / name).string() +
                            ")");
    }
  }
  for (const std::string& name : CheckedTables(*options->check)) {
    if (!tables.contains(name)) differences.push_back(name + " is no longer made by any database");
  }
  for (const std::string& difference : differences) std::cerr << "generate_key_tables: " << difference << "\n";
  return differences.empty() ? 0 : 1;
}
