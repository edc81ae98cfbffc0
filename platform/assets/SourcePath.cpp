/*
 * Builds the path to a place in a JSON file as a chain of constant steps: Key and Index add one
 * step and share the others with the path they extend, and text is made only when String is
 * called.
 */
#include "platform/assets/SourcePath.h"

#include <vector>

namespace platform {

struct SourcePath::Step {
  std::shared_ptr<const Step> parent;
  std::string key;
  std::size_t index = 0;
  bool isIndex = false;
};

SourcePath SourcePath::Key(std::string_view key) const {
  return SourcePath(std::make_shared<const Step>(Step{step_, std::string(key), 0, false}));
}

SourcePath SourcePath::Index(std::size_t index) const {
  return SourcePath(std::make_shared<const Step>(Step{step_, {}, index, true}));
}

std::string SourcePath::String() const {
  std::vector<const Step*> steps;
  for (const Step* step = step_.get(); step != nullptr; step = step->parent.get()) steps.push_back(step);
  std::string text;
  // The steps were gathered from last to first, so they are joined in reverse, giving for example
  // objects[2].name.
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    const Step& step = **it;
    if (step.isIndex) {
      text += "[" + std::to_string(step.index) + "]";
    } else {
      if (!text.empty()) text += '.';
      text += step.key;
    }
  }
  return text;
}

}  // namespace platform
