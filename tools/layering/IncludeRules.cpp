/*
 * Parses the target graph into targets, then judges one include at a time against layer order and
 * target links. Check asks LayerOf for both paths first, then OwnerOf for their targets, and
 * finally Reachable for what the includer's target links. Reachable fills a cache inside const
 * methods, so concurrent Check calls on one object need outside locking.
 */
#include "tools/layering/IncludeRules.h"

#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace layering {

namespace {

// The order is the rule: an index here is the layer number that Check compares.
constexpr std::array<std::string_view, 4> kLayers{"platform", "framework", "game", "app"};

// Empty parts in the middle are kept but a trailing one is dropped, so "a\t\t" gives two fields,
// "a" and an empty folder.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

// The "/" test stops "game" from claiming "gameplay/x.cpp". An empty folder holds every path.
bool IsInside(const std::string& path, const std::string& folder) {
  if (folder.empty()) return true;
  return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

}  // namespace

std::vector<Target> ReadTargetGraph(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  std::vector<Target> targets;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty()) continue;
    const std::vector<std::string> fields = Split(line, '\t');
    if (fields.size() < 2 || fields.size() > 3 || fields[0].empty()) {
      throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": expected name, folder and links");
    }
    targets.push_back({fields[0], fields[1], fields.size() == 3 ? Split(fields[2], ';') : std::vector<std::string>{}});
  }
  return targets;
}

// byName_ points into targets_, so that vector must not change afterwards. When a name repeats,
// emplace keeps the first target.
IncludeRules::IncludeRules(std::vector<Target> targets) : targets_(std::move(targets)) {
  for (const Target& target : targets_) byName_.emplace(target.name, &target);
}

std::optional<std::string> IncludeRules::OwnerOf(const std::string& path) const {
  const Target* owner = nullptr;
  for (const Target& target : targets_) {
    if (target.folder.empty() || !IsInside(path, target.folder)) continue;
    // On equal length the first target listed stays, so all files of a shared folder get the same
    // owner.
    if (owner == nullptr || target.folder.size() > owner->folder.size()) owner = &target;
  }
  if (owner == nullptr) return std::nullopt;
  return owner->name;
}

// Walks the links with a stack. The result includes the target itself, and the returned reference
// stays valid because later inserts do not move std::map entries.
const std::set<std::string>& IncludeRules::Reachable(const std::string& target) const {
  auto cached = reachable_.find(target);
  if (cached != reachable_.end()) return cached->second;
  std::set<std::string> reached{target};
  std::vector<std::string> pending{target};
  while (!pending.empty()) {
    const std::string next = pending.back();
    pending.pop_back();
    auto found = byName_.find(next);
    if (found == byName_.end()) continue;
    for (const std::string& link : found->second->links) {
      // Only a newly reached name is pushed, so link cycles end; links that name no target of the
      // graph are skipped.
      if (byName_.contains(link) && reached.insert(link).second) pending.push_back(link);
    }
  }
  return reachable_.emplace(target, std::move(reached)).first->second;
}

std::optional<std::string> IncludeRules::Check(const std::string& includer, const std::string& included) const {
  const std::optional<int> from = LayerOf(includer);
  const std::optional<int> to = LayerOf(included);
  // Tested before links, so platform (0) including game (2) is refused even if its target links
  // it.
  if (from && to && *to > *from) {
    return "reaches up from " + std::string(kLayers[static_cast<std::size_t>(*from)]) + " into " +
           std::string(kLayers[static_cast<std::size_t>(*to)]);
  }
  // Tests and benchmarks share helper headers across their folders by path
  // alone; the rule is about the code the game ships.
  if (!from) return std::nullopt;
  const std::optional<std::string> owner = OwnerOf(includer);
  const std::optional<std::string> target = OwnerOf(included);
  if (!owner || !target) return std::nullopt;
  // Files of one folder that several targets share (a test folder and its
  // helpers) may always see each other.
  if (*owner == *target) return std::nullopt;
  if (Reachable(*owner).contains(*target)) return std::nullopt;
  return "reaches " + *target + ", which " + *owner + " does not link";
}

std::optional<int> LayerOf(const std::string& path) {
  for (std::size_t layer = 0; layer < kLayers.size(); ++layer) {
    if (IsInside(path, std::string(kLayers[layer]))) return static_cast<int>(layer);
  }
  return std::nullopt;
}

std::vector<std::string> QuotedIncludes(const std::string& text) {
  std::vector<std::string> includes;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::string_view rest(line);
    // On a blank line the search gives npos; min clamps it to the size, as remove_prefix may not
    // go past the end.
    rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
    if (!rest.starts_with('#')) continue;
    rest.remove_prefix(1);
    rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
    if (!rest.starts_with("include")) continue;
    rest.remove_prefix(7);
    rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
    if (!rest.starts_with('"')) continue;
    // Starts after the opening quote: for "a/b.h" in quotes, end is 6 and the five characters
    // between are taken.
    const std::size_t end = rest.find('"', 1);
    if (end != std::string_view::npos) includes.emplace_back(rest.substr(1, end - 1));
  }
  return includes;
}

}  // namespace layering
