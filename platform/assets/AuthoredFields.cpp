/*
 * Lists an object's authored fields with their addresses by walking its registered class and
 * bases, and finds class records and readable names for types.
 */
#include "platform/assets/AuthoredFields.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/assets/LeafCodecs.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

namespace {
void Collect(const ClassInfo& info, void* self, std::vector<const ClassInfo*>& visited,
             std::vector<AuthoredField>& fields) {
  // A base reached by two paths is collected once, through the first path.
  if (std::find(visited.begin(), visited.end(), &info) != visited.end()) return;
  visited.push_back(&info);
  for (const BaseInfo& base : info.bases) {
    if (const ClassInfo* baseInfo = TypeRegistry::Instance().Find(base.id)) {
      // The upcast adjusts the pointer to the base part, which the base's field addresses are
      // computed from.
      Collect(*baseInfo, base.upcast(self), visited, fields);
    }
  }
  for (const FieldInfo& field : info.fields) {
    if (field.use != MemberUse::Authored) continue;
    // Bases are collected first, so a derived field replaces a base field of the same name and
    // moves to the end of the list.
    std::erase_if(fields, [&](const AuthoredField& f) { return f.field->name == field.name; });
    fields.push_back({&field, field.address(self)});
  }
}
}  // namespace

std::vector<AuthoredField> AuthoredFieldsOf(const ClassInfo& info, void* self) {
  std::vector<const ClassInfo*> visited;
  std::vector<AuthoredField> fields;
  Collect(info, self, visited, fields);
  return fields;
}

const ClassInfo* RecordClassOf(const TypeShape& shape) {
  if (shape.kind != ShapeKind::Class) return nullptr;
  const ClassInfo* info = TypeRegistry::Instance().Find(shape.id);
  // Classes with a fromObject function are not treated as records.
  return info != nullptr && info->fromObject == nullptr ? info : nullptr;
}

std::string TypeNameOf(TypeId type) {
  if (const ClassInfo* info = TypeRegistry::Instance().Find(type)) return info->name;
  if (const LeafCodec* codec = LeafCodecs::Instance().Find(type)) return codec->typeName;
  int status = 0;
  // The demangler allocates its result with malloc, hence free as the deleter. If it fails, the
  // raw type name is returned.
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                        &std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace platform
