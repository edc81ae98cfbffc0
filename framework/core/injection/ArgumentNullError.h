#pragma once

#include <stdexcept>
#include <string>

namespace brevix {

// A required argument was null; names the parameter.
class ArgumentNullError : public std::invalid_argument {
 public:
  explicit ArgumentNullError(std::string parameterName)
      : std::invalid_argument("Value cannot be null. (Parameter '" + parameterName + "')"),
        parameterName_(std::move(parameterName)) {}

  [[nodiscard]] const std::string& ParameterName() const { return parameterName_; }

 private:
  std::string parameterName_;
};

}  // namespace brevix
