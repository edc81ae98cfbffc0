#pragma once

#include <stdexcept>
#include <string>

#include "platform/assets/Json.h"

namespace platform {

// Bad data in a scene or template file: which file, where inside it
// ("objects[3].behaviours[1].maxHP"; empty for the file as a whole) and what
// was expected there.
class LoadError : public std::runtime_error {
 public:
  LoadError(std::string file, std::string path, std::string problem);

  // "expected <what>, found <a description of found>"
  static LoadError Expected(std::string file, std::string path, const std::string& what, const Json& found);

  [[nodiscard]] const std::string& File() const { return file_; }
  [[nodiscard]] const std::string& Path() const { return path_; }
  [[nodiscard]] const std::string& Problem() const { return problem_; }

 private:
  std::string file_;
  std::string path_;
  std::string problem_;
};

// A short text for a JSON value in an error message: "the string \"abc\"", "an object", "null".
[[nodiscard]] std::string DescribeJson(const Json& value);

}  // namespace platform
