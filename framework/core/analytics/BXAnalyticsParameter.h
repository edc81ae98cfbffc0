/*
 * Holds one named value of an analytics event as a type tag next to a variant. The constructor and
 * SetParameter both take the tag and the value as a pair, and the accessors hand them back
 * unchanged.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace brevix {

// The numbers follow the order of the alternatives in Value, so Long = 1 matches std::int64_t at
// variant index 1; keep both lists in step.
enum class BXAnalyticsEventParameterTypes { Double = 0, Long = 1, String = 2 };

// One named parameter of an analytics event.
class BXAnalyticsParameter {
 public:
  using Value = std::variant<double, std::int64_t, std::string>;

  // The tag is stored as given and not derived from the value, so the caller passes a matching
  // pair, such as String with a std::string.
  BXAnalyticsParameter(BXAnalyticsEventParameterTypes type, std::string name, Value value)
      : parameterType(type), parameterName(std::move(name)), parameterValue(std::move(value)) {}

  [[nodiscard]] BXAnalyticsEventParameterTypes ParameterType() const { return parameterType; }
  [[nodiscard]] const std::string& ParameterName() const { return parameterName; }
  [[nodiscard]] const Value& ParameterValue() const { return parameterValue; }

  // Replaces type and value; the name stays.
  void SetParameter(BXAnalyticsEventParameterTypes type, Value value) {
    parameterType = type;
    parameterValue = std::move(value);
  }

 private:
  BXAnalyticsEventParameterTypes parameterType;
  std::string parameterName;
  Value parameterValue;
};

}  // namespace brevix
