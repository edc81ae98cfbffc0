#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/ClassInfo.h"

namespace platform {

// The process-wide table of registered classes. Filled by the static
// registrations of every module while the program loads, so it is complete
// before main runs; read-only afterwards.
class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  void Add(ClassInfo info);

  [[nodiscard]] const ClassInfo* Find(TypeId id) const;
  [[nodiscard]] const ClassInfo* FindByName(std::string_view name) const;
  template <class T>
  [[nodiscard]] const ClassInfo* Find() const {
    return Find(TypeOf<T>());
  }
  // The object's exact runtime class, when registered.
  [[nodiscard]] const ClassInfo* FindRuntimeClass(const Object& object) const;

  // True when `derived` is `base` or reaches it through registered bases.
  [[nodiscard]] bool IsAssignable(TypeId derived, TypeId base) const;
  // `self`, an instance of exactly `derived`, seen as `base` through the
  // registered bases; null when `base` is not among them.
  [[nodiscard]] void* Upcast(TypeId derived, void* self, TypeId base) const;

  // The class and every registered ancestor: the class first, then each base
  // level in turn (breadth-first, each class once).
  [[nodiscard]] std::vector<const ClassInfo*> Lineage(TypeId id) const;

  [[nodiscard]] const std::vector<const ClassInfo*>& All() const { return ordered_; }

 private:
  std::unordered_map<TypeId, std::unique_ptr<ClassInfo>> byType_;
  std::unordered_map<std::string, const ClassInfo*> byName_;
  std::vector<const ClassInfo*> ordered_;
};

}  // namespace platform
