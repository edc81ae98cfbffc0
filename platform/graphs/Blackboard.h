#pragma once

#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/TypeShape.h"

namespace platform::graphs {

// The types a blackboard variable may hold, by the name graph files give
// them. Built in: "bool", "int", "float", "text" (std::string) and "object"
// (ObjRef<GameObject>); higher layers add their key types beside them.
class VariableTypes {
 public:
  struct Entry {
    std::string name;
    TypeId type = TypeOf<void>();
    const TypeShape* shape = nullptr;
    std::function<std::shared_ptr<void>()> make;
  };

  static VariableTypes& Instance();

  template <class T>
  Registered Add(std::string name) {
    Add(Entry{std::move(name), TypeOf<T>(), &ShapeOf<T>(),
              [] { return std::static_pointer_cast<void>(std::make_shared<T>()); }});
    return {};
  }
  // Throws std::logic_error for a name or a type given twice.
  void Add(Entry entry);

  [[nodiscard]] const Entry* Find(std::string_view name) const;
  [[nodiscard]] const Entry* Find(TypeId type) const;
  // "bool, float, ..." for messages.
  [[nodiscard]] std::string Names() const;

 private:
  VariableTypes();

  std::vector<Entry> entries_;
};

// One typed, named value of a blackboard.
class Variable {
 public:
  Variable(std::string name, const VariableTypes::Entry& type)
      : name_(std::move(name)), type_(&type), value_(type.make()) {}

  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] TypeId Type() const { return type_->type; }
  [[nodiscard]] const std::string& TypeName() const { return type_->name; }
  [[nodiscard]] const TypeShape& Shape() const { return *type_->shape; }
  [[nodiscard]] void* Address() { return value_.get(); }
  [[nodiscard]] const void* Address() const { return value_.get(); }

  // The value as a T, or null when the variable holds another type.
  template <class T>
  [[nodiscard]] T* As() {
    return Type() == TypeOf<T>() ? static_cast<T*>(value_.get()) : nullptr;
  }
  template <class T>
  [[nodiscard]] const T* As() const {
    return Type() == TypeOf<T>() ? static_cast<const T*>(value_.get()) : nullptr;
  }

 private:
  std::string name_;
  const VariableTypes::Entry* type_;
  std::shared_ptr<void> value_;
};

// The variables of one running graph: each graph built from a file gets its
// own, so two owners of the same file never share values.
class Blackboard {
 public:
  // Throws std::invalid_argument when the name is taken.
  Variable& Add(std::string name, const VariableTypes::Entry& type);
  template <class T>
  Variable& Add(std::string name, T value) {
    const VariableTypes::Entry* type = VariableTypes::Instance().Find(TypeOf<T>());
    if (type == nullptr) throw std::invalid_argument("No blackboard variable type holds this value");
    Variable& variable = Add(std::move(name), *type);
    *variable.As<T>() = std::move(value);
    return variable;
  }

  [[nodiscard]] Variable* Find(std::string_view name);
  [[nodiscard]] const Variable* Find(std::string_view name) const;
  // The variable's value when it exists and holds a T, else null.
  template <class T>
  [[nodiscard]] T* Get(std::string_view name) {
    Variable* variable = Find(name);
    return variable != nullptr ? variable->As<T>() : nullptr;
  }
  // False, changing nothing, when there is no such variable of type T.
  template <class T>
  bool Set(std::string_view name, T value) {
    T* slot = Get<T>(name);
    if (slot == nullptr) return false;
    *slot = std::move(value);
    return true;
  }

  [[nodiscard]] std::span<const std::unique_ptr<Variable>> Variables() const { return variables_; }

 private:
  std::vector<std::unique_ptr<Variable>> variables_;
};

}  // namespace platform::graphs
