/*
 * Keeps one table of names and values per enum type and searches it in either direction. The
 * search is linear, so when two entries share a value or a name, the first one registered wins. An
 * enum without a table gives the same empty answer as an unknown name.
 */
#include "platform/assets/EnumNames.h"

#include <stdexcept>

namespace platform {

EnumNames& EnumNames::Instance() {
  // Built on first use, so registrations in static initialisers may run in any order.
  static EnumNames names;
  return names;
}

void EnumNames::Add(TypeId type, std::vector<Entry> entries) {
  if (!names_.emplace(type, std::move(entries)).second) {
    throw std::logic_error(std::string("Enum names are already registered for ") + type.name());
  }
}

const std::vector<EnumNames::Entry>* EnumNames::Find(TypeId type) const {
  auto found = names_.find(type);
  return found == names_.end() ? nullptr : &found->second;
}

const std::string* EnumNames::NameOf(TypeId type, std::int64_t value) const {
  if (const auto* entries = Find(type)) {
    for (const Entry& entry : *entries) {
      if (entry.value == value) return &entry.name;
    }
  }
  return nullptr;
}

std::optional<std::int64_t> EnumNames::ValueOf(TypeId type, std::string_view name) const {
  if (const auto* entries = Find(type)) {
    for (const Entry& entry : *entries) {
      if (entry.name == name) return entry.value;
    }
  }
  return std::nullopt;
}

}  // namespace platform
