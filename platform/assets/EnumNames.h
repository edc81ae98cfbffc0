#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/TypeShape.h"

namespace platform {

// Optional names for the values of an enum, so that files can say "Pickaxe"
// instead of 1. Registered beside the enum:
//
//   const platform::Registered kToolNames = platform::EnumNames::Instance().Register<Tool>(
//       {{"Axe", Tool::Axe}, {"Pickaxe", Tool::Pickaxe}});
//
// Files may then give either the name or the number; the writer writes the name.
class EnumNames {
 public:
  struct Entry {
    std::string name;
    std::int64_t value;
  };

  static EnumNames& Instance();

  template <class E>
  Registered Register(std::initializer_list<std::pair<std::string_view, E>> names) {
    std::vector<Entry> entries;
    for (const auto& [name, value] : names) entries.push_back({std::string(name), static_cast<std::int64_t>(value)});
    Add(TypeOf<E>(), std::move(entries));
    return {};
  }

  // Throws std::logic_error when the enum already has names.
  void Add(TypeId type, std::vector<Entry> entries);
  [[nodiscard]] const std::vector<Entry>* Find(TypeId type) const;
  [[nodiscard]] const std::string* NameOf(TypeId type, std::int64_t value) const;
  [[nodiscard]] std::optional<std::int64_t> ValueOf(TypeId type, std::string_view name) const;

 private:
  std::unordered_map<TypeId, std::vector<Entry>> names_;
};

}  // namespace platform
