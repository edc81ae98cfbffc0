#pragma once

#include <stdexcept>
#include <string>

namespace platform::graphs {

// A task of a running graph failed: which graph file, which node, and what
// went wrong. Only that graph stops.
class GraphError : public std::runtime_error {
 public:
  GraphError(std::string file, std::string node, const std::string& problem)
      : std::runtime_error(file + ": " + node + ": " + problem), file_(std::move(file)), node_(std::move(node)) {}

  [[nodiscard]] const std::string& File() const { return file_; }
  [[nodiscard]] const std::string& Node() const { return node_; }

 private:
  std::string file_;
  std::string node_;
};

}  // namespace platform::graphs
