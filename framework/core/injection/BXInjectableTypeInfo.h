#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/reflection/ClassLevels.h"
#include "platform/core/Object.h"

namespace brevix {

// The cached description of one injectable class: its marked members of each
// kind, most derived class first, each class's own members in registration
// order. A marked method overridden further down is one member, listed where
// the most derived registration that names it lists it, and called through the
// member pointer, so the override runs.
struct BXInjectableTypeInfo {
  template <class Info>
  struct Member {
    const Info* info = nullptr;
    std::size_t level = 0;  // index into `levels`
  };

  platform::TypeId Type = platform::TypeOf<void>();
  std::string name;
  void* (*fromObject)(platform::Object& object) = nullptr;
  std::vector<ClassLevel> levels;
  std::vector<Member<platform::FieldInfo>> InjectableFields;
  std::vector<Member<platform::PropertyInfo>> InjectableProperties;
  std::vector<Member<platform::MethodInfo>> InjectableMethods;

  [[nodiscard]] const std::string& ToString() const { return name; }
  // The part of `object` (an instance of Type) that the member's level declares.
  [[nodiscard]] void* Self(platform::Object& object, std::size_t level) const {
    return levels[level].Adjust(fromObject(object));
  }

  static BXInjectableTypeInfo Build(const platform::ClassInfo& info);
};

// The process-wide table of injectable classes, built from the class
// registrations the first time the container class is used; it never
// changes afterwards.
class BXInjectableTypes {
 public:
  static const BXInjectableTypes& Instance();

  // The description of exactly this class, or null.
  [[nodiscard]] const BXInjectableTypeInfo* Find(platform::TypeId type) const;
  // The description for an object: its exact runtime class, or, for a class
  // that was not registered itself, its nearest registered injectable
  // ancestor. Null when the object is not injectable.
  [[nodiscard]] const BXInjectableTypeInfo* FindFor(platform::Object& object) const;

 private:
  BXInjectableTypes();

  std::unordered_map<platform::TypeId, BXInjectableTypeInfo> byType_;
  std::vector<const BXInjectableTypeInfo*> ordered_;
  mutable std::unordered_map<platform::TypeId, const BXInjectableTypeInfo*> unregistered_;
};

}  // namespace brevix
