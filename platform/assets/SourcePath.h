#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Where a value sits inside its file ("objects[3].behaviours[1].maxHP"), kept
// as a link to its parent's place plus one step, so that a file of many or
// deeply nested objects costs one small step per value rather than a whole
// path each. The text is made only when something (an error) names the place.
// Copies share their steps.
class SourcePath {
 public:
  SourcePath() = default;  // the file as a whole
  explicit SourcePath(std::string_view key) : SourcePath(SourcePath().Key(key)) {}

  [[nodiscard]] SourcePath Key(std::string_view key) const;
  [[nodiscard]] SourcePath Index(std::size_t index) const;
  [[nodiscard]] std::string String() const;
  [[nodiscard]] bool Empty() const { return step_ == nullptr; }

 private:
  struct Step;
  explicit SourcePath(std::shared_ptr<const Step> step) : step_(std::move(step)) {}

  std::shared_ptr<const Step> step_;
};

}  // namespace platform
