/*
 * Turns class registrations into ready lists of members to inject. The table's constructor runs
 * Build once for each registered engine class that reaches the marker, and FindFor then maps a
 * live object to one of those descriptions. Members and levels point into the registry's own
 * ClassInfo records, so those must stay in place as long as the table is used.
 */
#include "framework/core/injection/BXInjectableTypeInfo.h"

#include <algorithm>
#include <typeinfo>

#include "framework/core/injection/IBXInjectable.h"

namespace brevix {

namespace {

bool SameMethod(const platform::MethodInfo& a, const platform::MethodInfo& b) {
  return a.name == b.name && a.parameters == b.parameters;
}

}  // namespace

BXInjectableTypeInfo BXInjectableTypeInfo::Build(const platform::ClassInfo& info) {
  BXInjectableTypeInfo type;
  type.Type = info.id;
  type.name = info.name;
  type.fromObject = info.fromObject;
  type.levels = ClassLevels(info.id);
  for (std::size_t level = 0; level < type.levels.size(); ++level) {
    const platform::ClassInfo& levelInfo = *type.levels[level].info;
    for (const platform::FieldInfo& field : levelInfo.fields) {
      // Fields can also be registered for other uses, such as authored data, so they are filtered;
      // properties and methods are taken without a test.
      if (field.use == platform::MemberUse::Injected) type.InjectableFields.push_back({&field, level});
    }
    for (const platform::PropertyInfo& property : levelInfo.properties) {
      type.InjectableProperties.push_back({&property, level});
    }
    for (const platform::MethodInfo& method : levelInfo.methods) {
      // If a derived class and its base both register Init with the same parameters, only the
      // first one met is kept, so Init runs once per injection. An overload with different
      // parameters counts as another method.
      const bool listed = std::any_of(type.InjectableMethods.begin(), type.InjectableMethods.end(),
                                      [&](const auto& m) { return SameMethod(*m.info, method); });
      if (!listed) type.InjectableMethods.push_back({&method, level});
    }
  }
  return type;
}

const BXInjectableTypes& BXInjectableTypes::Instance() {
  static const BXInjectableTypes types;
  return types;
}

BXInjectableTypes::BXInjectableTypes() {
  const platform::TypeRegistry& registry = platform::TypeRegistry::Instance();
  const platform::TypeId marker = platform::TypeOf<IBXInjectable>();
  for (const platform::ClassInfo* info : registry.All()) {
    // Only engine objects can be handed to the container; interfaces and records are left out.
    if (info->fromObject == nullptr || !registry.IsAssignable(info->id, marker)) continue;
    byType_.emplace(info->id, BXInjectableTypeInfo::Build(*info));
  }
  // The hash map has no dependable order, so this second pass keeps the registry's order for the
  // search in FindFor. The stored pointers stay valid because an unordered_map does not move its
  // elements.
  for (const platform::ClassInfo* info : registry.All()) {
    auto found = byType_.find(info->id);
    if (found != byType_.end()) ordered_.push_back(&found->second);
  }
}

const BXInjectableTypeInfo* BXInjectableTypes::Find(platform::TypeId type) const {
  auto found = byType_.find(type);
  return found == byType_.end() ? nullptr : &found->second;
}

const BXInjectableTypeInfo* BXInjectableTypes::FindFor(platform::Object& object) const {
  const platform::TypeId runtime(typeid(object));
  if (const BXInjectableTypeInfo* exact = Find(runtime)) return exact;
  // A registered class that is missing from the table does not reach the marker, so there is no
  // ancestor to look for.
  if (platform::TypeRegistry::Instance().Find(runtime) != nullptr) return nullptr;
  auto cached = unregistered_.find(runtime);
  // A cached null is an answer too: it saves repeating the search for a class without an
  // injectable ancestor.
  if (cached != unregistered_.end()) return cached->second;

  std::vector<const BXInjectableTypeInfo*> candidates;
  for (const BXInjectableTypeInfo* info : ordered_) {
    if (info->fromObject(object) != nullptr) candidates.push_back(info);
  }
  const platform::TypeRegistry& registry = platform::TypeRegistry::Instance();
  const BXInjectableTypeInfo* nearest = nullptr;
  // If the object is both an A and a B, and B derives from A, A is dropped and B is chosen.
  // Between unrelated candidates the first in registry order wins.
  for (const BXInjectableTypeInfo* candidate : candidates) {
    const bool isAncestorOfAnother = std::any_of(candidates.begin(), candidates.end(), [&](const auto* other) {
      return other != candidate && registry.IsAssignable(other->Type, candidate->Type);
    });
    if (!isAncestorOfAnother) {
      nearest = candidate;
      break;
    }
  }
  unregistered_.emplace(runtime, nearest);
  return nearest;
}

}  // namespace brevix
