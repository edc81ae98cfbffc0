// Checks that every quoted include of the tree follows the layers and the
// targets' declared links:
//
//   check_includes --root <source root> --graph <build>/target-graph.txt
//
// A file of platform, framework, game or app includes only from its own
// target and the targets it links (directly or through them), and never from
// a later one of these layers. Each fault is listed as "file:line: include:
// why"; the exit status is 1 with any fault, 2 when the graph cannot be read or
// names no file of those layers.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/layering/IncludeRules.h"

namespace {

bool IsSource(const std::filesystem::path& path) {
  const std::string extension = path.extension().string();
  return extension == ".h" || extension == ".cpp";
}

// The include paths a file names, resolved as the compiler would: beside the
// file first, then from the source root.
std::string Resolve(const std::filesystem::path& root, const std::string& includer, const std::string& include) {
  const std::filesystem::path beside = std::filesystem::path(includer).parent_path() / include;
  if (std::filesystem::exists(root / beside)) return beside.lexically_normal().generic_string();
  return std::filesystem::path(include).lexically_normal().generic_string();
}

}  // namespace

int main(int argc, char** argv) {
  const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
  std::filesystem::path root;
  std::filesystem::path graph;
  for (std::size_t i = 1; i + 1 < arguments.size(); i += 2) {
    const std::string_view name = arguments[i];
    if (name == "--root") root = arguments[i + 1];
    if (name == "--graph") graph = arguments[i + 1];
  }
  if (root.empty() || graph.empty()) {
    std::cerr << "usage: check_includes --root <source root> --graph <target graph file>\n";
    return 2;
  }

  std::vector<layering::Target> targets;
  try {
    targets = layering::ReadTargetGraph(graph);
  } catch (const std::exception& error) {
    std::cerr << "check_includes: " << error.what() << "\n";
    return 2;
  }
  const layering::IncludeRules rules(std::move(targets));

  std::vector<std::string> faults;
  std::vector<std::string> folders;
  for (const layering::Target& target : rules.Targets()) {
    if (!target.folder.empty()) folders.push_back(target.folder);
  }
  std::sort(folders.begin(), folders.end());
  folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
  std::vector<std::string> files;
  for (const std::string& folder : folders) {
    if (!std::filesystem::is_directory(root / folder)) {
      std::cerr << "check_includes: " << graph.string() << " names the folder " << folder << ", which " << root.string()
                << " does not hold\n";
      return 2;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      if (entry.is_regular_file() && IsSource(entry.path())) {
        files.push_back(std::filesystem::relative(entry.path(), root).generic_string());
      }
    }
  }
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  // A graph that lost its targets would otherwise pass having checked nothing.
  if (std::none_of(files.begin(), files.end(), [](const std::string& file) { return layering::LayerOf(file); })) {
    std::cerr << "check_includes: " << graph.string()
              << " names no source file of platform, framework, game or app; nothing was checked\n";
    return 2;
  }

  for (const std::string& file : files) {
    std::ifstream in(root / file);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      for (const std::string& include : layering::QuotedIncludes(line)) {
        if (auto fault = rules.Check(file, Resolve(root, file, include))) {
          faults.push_back(file + ":" + std::to_string(number) + ": \"" + include + "\": " + *fault);
        }
      }
    }
  }
  for (const std::string& fault : faults) std::cerr << fault << "\n";
  if (!faults.empty()) std::cerr << "check_includes: " << faults.size() << " includes break the layering\n";
  return faults.empty() ? 0 : 1;
}
