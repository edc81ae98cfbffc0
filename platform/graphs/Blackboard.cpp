/*
 * Holds the table of variable types and the named variables built from it. A type is looked up by
 * name or by TypeId, and the entry found supplies the factory that creates a new variable's value.
 * Both tables are searched linearly, and a missing entry comes back as null.
 */
#include "platform/graphs/Blackboard.h"

#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"

namespace platform::graphs {

VariableTypes& VariableTypes::Instance() {
  // Built on the first call, so static initialisers elsewhere can add types whatever their order.
  static VariableTypes types;
  return types;
}

VariableTypes::VariableTypes() {
  Add<bool>("bool");
  Add<int>("int");
  Add<float>("float");
  Add<std::string>("text");
  Add<ObjRef<GameObject>>("object");
}

void VariableTypes::Add(Entry entry) {
  for (const Entry& known : entries_) {
    // Names and types are both unique, so either lookup has at most one answer.
    if (known.name == entry.name) throw std::logic_error("Blackboard variable type named twice: " + entry.name);
    if (known.type == entry.type) throw std::logic_error("Blackboard variable type given twice: " + entry.name);
  }
  entries_.push_back(std::move(entry));
}

const VariableTypes::Entry* VariableTypes::Find(std::string_view name) const {
  for (const Entry& entry : entries_) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

const VariableTypes::Entry* VariableTypes::Find(TypeId type) const {
  for (const Entry& entry : entries_) {
    if (entry.type == type) return &entry;
  }
  return nullptr;
}

std::string VariableTypes::Names() const {
  std::string names;
  for (const Entry& entry : entries_) names += (names.empty() ? "" : ", ") + entry.name;
  return names;
}

Variable& Blackboard::Add(std::string name, const VariableTypes::Entry& type) {
  if (Find(name) != nullptr) throw std::invalid_argument("The blackboard already has a variable named " + name);
  // Each variable has its own allocation, so the returned reference survives growth of the vector.
  variables_.push_back(std::make_unique<Variable>(std::move(name), type));
  return *variables_.back();
}

Variable* Blackboard::Find(std::string_view name) {
  for (const auto& variable : variables_) {
    if (variable->Name() == name) return variable.get();
  }
  return nullptr;
}

const Variable* Blackboard::Find(std::string_view name) const {
  for (const auto& variable : variables_) {
    if (variable->Name() == name) return variable.get();
  }
  return nullptr;
}

}  // namespace platform::graphs
