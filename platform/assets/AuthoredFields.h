#pragma once

#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/Object.h"

namespace platform {

struct AuthoredField {
  const FieldInfo* field = nullptr;
  void* address = nullptr;
};

// The authored fields of `self`, an instance of exactly `info`, over the whole
// registered lineage: base classes first, each class in declaration order. A
// field of a derived class hides a base field of the same name.
[[nodiscard]] std::vector<AuthoredField> AuthoredFieldsOf(const ClassInfo& info, void* self);

// The registered plain record (a class outside Object) a Class shape stands for, if any.
[[nodiscard]] const ClassInfo* RecordClassOf(const TypeShape& shape);

// A readable name of a type for messages: its registered name, its leaf codec's name, or the C++ name.
[[nodiscard]] std::string TypeNameOf(TypeId type);

}  // namespace platform
