#pragma once

#include <string>

#include "platform/assets/Json.h"
#include "platform/core/ClassInfo.h"

namespace platform {

// Turns the target of an object reference into its file form ({"ref": ...});
// throws std::logic_error for a target the file cannot name.
class ReferenceNamer {
 public:
  virtual ~ReferenceNamer() = default;
  virtual Json Name(const TypeShape& shape, Object& target, const std::string& path) = 0;
};

// The inverse of ValueReader: reflected values to the same JSON forms.
// Throws std::logic_error (naming the path) for a value it has no form for.
class ValueWriter {
 public:
  // Without a namer, references that are not none cannot be written.
  explicit ValueWriter(ReferenceNamer* references) : references_(references) {}

  [[nodiscard]] Json Write(const TypeShape& shape, const void* value, const std::string& path) const;
  // Every authored field of `info` in lineage order.
  [[nodiscard]] Json WriteFields(const ClassInfo& info, void* self, const std::string& path) const;
  void AppendFields(Json& out, const ClassInfo& info, void* self, const std::string& path) const;

 private:
  ReferenceNamer* references_;
};

}  // namespace platform
