/*
 * Stores class records and answers lookups and inheritance questions from them. Add gives byType_
 * ownership of each record, while byName_ and ordered_ hold plain pointers to it. The inheritance
 * queries follow the base lists through Find, so a path goes no further than an unregistered
 * class.
 */
#include "platform/core/TypeRegistry.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

const FieldInfo* ClassInfo::FindField(std::string_view fieldName) const {
  auto found = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == fieldName; });
  return found == fields.end() ? nullptr : &*found;
}

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::Add(ClassInfo info) {
  // Both checks come before the first insertion, so a rejected class leaves the tables as they
  // were.
  if (byType_.contains(info.id)) throw std::logic_error("Class registered twice: " + info.name);
  if (byName_.contains(info.name)) throw std::logic_error("Class name registered twice: " + info.name);
  auto stored = std::make_unique<ClassInfo>(std::move(info));
  const ClassInfo* pointer = stored.get();
  byName_.emplace(pointer->name, pointer);
  ordered_.push_back(pointer);
  byType_.emplace(pointer->id, std::move(stored));
}

const ClassInfo* TypeRegistry::Find(TypeId id) const {
  auto found = byType_.find(id);
  return found == byType_.end() ? nullptr : found->second.get();
}

const ClassInfo* TypeRegistry::FindByName(std::string_view name) const {
  auto found = byName_.find(std::string(name));
  return found == byName_.end() ? nullptr : found->second;
}

const ClassInfo* TypeRegistry::FindRuntimeClass(const Object& object) const { return Find(TypeId(typeid(object))); }

bool TypeRegistry::IsAssignable(TypeId derived, TypeId base) const {
  if (derived == base) return true;
  const ClassInfo* info = Find(derived);
  if (info == nullptr) return false;
  return std::any_of(info->bases.begin(), info->bases.end(),
                     [&](const BaseInfo& b) { return IsAssignable(b.id, base); });
}

void* TypeRegistry::Upcast(TypeId derived, void* self, TypeId base) const {
  if (self == nullptr) return nullptr;
  if (derived == base) return self;
  const ClassInfo* info = Find(derived);
  if (info == nullptr) return nullptr;
  for (const BaseInfo& b : info->bases) {
    // Each step applies its own conversion because a base part may lie at another address than the
    // whole object. The search is depth first, and the first path that reaches base wins.
    if (void* seen = Upcast(b.id, b.upcast(self), base)) return seen;
  }
  return nullptr;
}

std::vector<const ClassInfo*> TypeRegistry::Lineage(TypeId id) const {
  std::vector<const ClassInfo*> lineage;
  const ClassInfo* first = Find(id);
  if (first == nullptr) return lineage;
  lineage.push_back(first);
  // The loop uses an index because push_back may move the storage under an iterator. With D
  // deriving from B and C, and both from A, the result is D, B, C, A.
  for (std::size_t i = 0; i < lineage.size(); ++i) {
    for (const BaseInfo& base : lineage[i]->bases) {
      const ClassInfo* info = Find(base.id);
      if (info != nullptr && std::find(lineage.begin(), lineage.end(), info) == lineage.end()) {
        lineage.push_back(info);
      }
    }
  }
  return lineage;
}

}  // namespace platform
