#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/TypeShape.h"

namespace platform {

// How a member takes part in the program's data flow.
enum class MemberUse {
  Authored,  // read from scene and template files, copied when an object is cloned
  Injected,  // filled by the dependency container
};

struct FieldInfo {
  std::string name;
  const TypeShape* shape = nullptr;
  MemberUse use = MemberUse::Authored;
  // Address of the field inside an object of the declaring class.
  std::function<void*(void* self)> address;
};

// A setter taking one object reference (an injected property).
struct PropertyInfo {
  std::string name;
  TypeId type = TypeOf<void>();
  std::function<void(void* self, Object* value)> set;
};

// A method whose parameters are object references (an injected method).
// Invoked through the member pointer, so an override in a derived class runs.
struct MethodInfo {
  std::string name;
  std::vector<TypeId> parameters;
  std::function<void(void* self, std::span<Object* const> arguments)> invoke;
};

struct BaseInfo {
  TypeId id = TypeOf<void>();
  void* (*upcast)(void* self) = nullptr;
};

// Everything the program knows of one class: written once, beside the class.
struct ClassInfo {
  std::string name;
  TypeId id = TypeOf<void>();
  bool isAbstract = false;
  std::vector<BaseInfo> bases;    // direct bases, in declaration order
  std::vector<FieldInfo> fields;  // the class's own fields, in declaration order
  std::vector<PropertyInfo> properties;
  std::vector<MethodInfo> methods;
  // Makes a default instance; empty for abstract classes and plain records.
  std::function<std::unique_ptr<Object>()> create;
  // Plain records (outside Object) that can be made: a default instance, and
  // a copy of an instance, each owned as a whole. Empty for other classes.
  std::function<std::shared_ptr<void>()> makeRecord;
  std::function<std::shared_ptr<void>(const void* record)> copyRecord;
  // The object seen as this class, or null when it is not one; null for classes outside Object.
  void* (*fromObject)(Object& object) = nullptr;

  [[nodiscard]] const FieldInfo* FindField(std::string_view fieldName) const;
};

}  // namespace platform
