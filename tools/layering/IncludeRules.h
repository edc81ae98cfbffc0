#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace layering {

// A target of the build: where its files live and what it links.
struct Target {
  std::string name;
  std::string folder;  // relative to the source root, "/" separated
  std::vector<std::string> links;
};

// Reads the graph the build writes ("name<TAB>folder<TAB>link;link"); throws
// std::runtime_error naming the line that does not fit.
[[nodiscard]] std::vector<Target> ReadTargetGraph(const std::filesystem::path& file);

// The rules, for the files of the layers (platform, framework, game, app): a
// file belongs to the target with the deepest folder holding it; it may
// include its own target's files and those of every target its target links,
// directly or through them; it never includes from a later layer. Tests,
// benchmarks and tools are not checked.
class IncludeRules {
 public:
  explicit IncludeRules(std::vector<Target> targets);

  // The target a file of the tree belongs to; none outside every target's folder.
  [[nodiscard]] std::optional<std::string> OwnerOf(const std::string& path) const;
  // What is wrong with `includer` including `included` (both relative to the
  // source root), or none. An included path that names no file of a target
  // (system and third-party headers) is never wrong.
  [[nodiscard]] std::optional<std::string> Check(const std::string& includer, const std::string& included) const;
  [[nodiscard]] const std::vector<Target>& Targets() const { return targets_; }

 private:
  [[nodiscard]] const std::set<std::string>& Reachable(const std::string& target) const;

  std::vector<Target> targets_;
  std::map<std::string, const Target*> byName_;
  mutable std::map<std::string, std::set<std::string>> reachable_;
};

// The layer a path lies in, 0 for platform up to 3 for app; none for the rest
// (tests, benchmarks, tools).
[[nodiscard]] std::optional<int> LayerOf(const std::string& path);

// The quoted includes of a source text, in order.
[[nodiscard]] std::vector<std::string> QuotedIncludes(const std::string& text);

}  // namespace layering
