#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/assets/Json.h"
#include "platform/assets/LeafCodecs.h"
#include "platform/core/TypeShape.h"
#include "platform/graphs/Blackboard.h"

namespace platform::graphs {

// The part of a graph parameter that does not depend on its value type.
class ParameterBase {
 public:
  virtual ~ParameterBase() = default;

  // The parameter reads a blackboard variable rather than its own value.
  [[nodiscard]] bool IsBound() const { return !variableName_.empty(); }
  [[nodiscard]] const std::string& VariableName() const { return variableName_; }
  [[nodiscard]] virtual TypeId ValueType() const = 0;

  // Names the blackboard variable to read; an empty name goes back to the own value.
  void BindTo(std::string variableName) {
    variableName_ = std::move(variableName);
    variable_ = nullptr;
  }
  // Links a bound parameter to its variable in `blackboard`: none, or why it
  // cannot (no such variable, or one of another type).
  std::optional<std::string> Link(Blackboard& blackboard);

 protected:
  ParameterBase() = default;
  ParameterBase(const ParameterBase&) = default;
  ParameterBase& operator=(const ParameterBase&) = default;

  std::string variableName_;
  Variable* variable_ = nullptr;
};

namespace detail {

using ParameterUpcast = ParameterBase* (*)(void* parameter);
// Makes a Parameter<T> readable from graph files and known to the loader.
bool RegisterParameterType(TypeId parameterType, TypeId valueType, ParameterUpcast upcast, LeafCodec codec);
// Reads the authored value of a parameter: a leaf through its codec, a registered record field by field.
void ReadParameterValue(const TypeShape& valueShape, const Json& in, void* value);
[[nodiscard]] Json WriteParameterValue(TypeId valueType, const void* value);
[[nodiscard]] std::string ValueTypeName(TypeId valueType);

template <class T>
std::string ValueText(const T& value) {
  if constexpr (requires {
                  { value.ToString() } -> std::convertible_to<std::string>;
                }) {
    return value.ToString();
  } else if constexpr (std::is_same_v<T, std::string>) {
    return value;
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? "true" : "false";
  } else if constexpr (std::is_arithmetic_v<T>) {
    return WriteParameterValue(TypeOf<T>(), &value).dump();
  } else {
    return ValueTypeName(TypeOf<T>());
  }
}

}  // namespace detail

// The parameter loader's view of a field: the parameter at `address` when the
// field's type is a Parameter<T>, else null.
[[nodiscard]] ParameterBase* AsParameter(TypeId fieldType, void* address);

// A graph parameter: a value authored on the task, or a binding to a variable
// of the graph's blackboard. Either way it is read when the task uses it, so a
// variable changed meanwhile is seen. In graph files it is written as the
// value itself, or as {"variable": "<name>"}.
template <class T>
class Parameter final : public ParameterBase {
 public:
  Parameter() { (void)kRegistered; }
  explicit Parameter(T value) : value_(std::move(value)) { (void)kRegistered; }

  [[nodiscard]] TypeId ValueType() const override { return TypeOf<T>(); }

  // The variable's current value when linked, else the own value.
  [[nodiscard]] const T& Value() const {
    if (variable_ != nullptr) {
      if (const T* linked = variable_->As<T>()) return *linked;
    }
    return value_;
  }
  // Writes the linked variable, or the own value.
  void SetValue(T value) {
    if (variable_ != nullptr) {
      if (T* linked = variable_->As<T>()) {
        *linked = std::move(value);
        return;
      }
    }
    value_ = std::move(value);
  }

  // "$name" for a binding, else the value's text.
  [[nodiscard]] std::string ToString() const { return IsBound() ? "$" + variableName_ : detail::ValueText(Value()); }

 private:
  static ParameterBase* Upcast(void* parameter) { return static_cast<Parameter*>(parameter); }

  static inline const bool kRegistered =
      detail::RegisterParameterType(TypeOf<Parameter>(), TypeOf<T>(), &Parameter::Upcast,
                                    LeafCodec{"parameter",
                                              [](const Json& in, void* slot) {
                                                auto& parameter = *static_cast<Parameter*>(slot);
                                                if (in.is_object() && in.size() == 1 && in.contains("variable")) {
                                                  const Json& name = in["variable"];
                                                  if (!name.is_string() || name.get<std::string>().empty()) {
                                                    throw ValueError("the name of a blackboard variable");
                                                  }
                                                  parameter.BindTo(name.get<std::string>());
                                                  return;
                                                }
                                                detail::ReadParameterValue(ShapeOf<T>(), in, &parameter.value_);
                                                parameter.BindTo({});
                                              },
                                              [](const void* slot) {
                                                const auto& parameter = *static_cast<const Parameter*>(slot);
                                                if (parameter.IsBound())
                                                  return Json{{"variable", parameter.variableName_}};
                                                return detail::WriteParameterValue(TypeOf<T>(), &parameter.value_);
                                              }});

  T value_{};
};

}  // namespace platform::graphs
