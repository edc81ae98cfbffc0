#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/assets/AuthoredFields.h"
#include "platform/assets/Json.h"
#include "platform/core/ClassInfo.h"

namespace platform {

// An authored reference to another object of the same file, by its local id,
// or to the behaviour of class `behaviour` on that object.
struct ObjectReference {
  std::string id;
  std::string behaviour;
};

// Receives every object reference the reader meets, with the ObjRef or pointer
// slot it belongs in; the slot itself is left as none. Throws LoadError to refuse one.
class ReferenceSink {
 public:
  virtual ~ReferenceSink() = default;
  virtual void Reference(const ObjectReference& reference, const TypeShape& shape, void* slot,
                         const std::string& path) = 0;
  // The value at `path` (a list or a reference) is about to be replaced as a
  // whole: references met earlier at or under it are void.
  virtual void Replacing(const std::string& path) { (void)path; }
};

// Reads JSON into reflected values by their TypeShape: leaf codecs, enums
// (name or number), arrays, registered plain records field by field, and
// object references {"ref": "id"} / {"ref": "id", "behaviour": "Class"}, and
// owned polymorphic records {"type": "Class", ...its fields}.
// A record takes only the fields the JSON gives, so reading a second JSON into
// the same value merges records and replaces lists and leaves.
// Every failure is a LoadError naming the file and the path of the value.
class ValueReader {
 public:
  // Without a sink, any object reference is refused.
  ValueReader(std::string file, ReferenceSink* references) : file_(std::move(file)), references_(references) {}

  void Read(const Json& in, const TypeShape& shape, void* value, const std::string& path) const;
  // The keys of `in` other than `reserved` must name authored fields of `info`;
  // fields the JSON leaves out keep their values.
  void ReadFields(const Json& in, const ClassInfo& info, void* self, const std::string& path,
                  std::initializer_list<std::string_view> reserved = {}) const;
  // One field by name among `fields` (AuthoredFieldsOf the same object); `path` is the field's own.
  void ReadField(const ClassInfo& info, std::span<const AuthoredField> fields, std::string_view name, const Json& in,
                 const std::string& path) const;

  [[nodiscard]] const std::string& File() const { return file_; }

  // The key naming the class of a polymorphic record.
  static constexpr std::string_view kTypeKey = "type";

 private:
  void ReadShared(const Json& in, const TypeShape& shape, void* value, const std::string& path) const;
  void ReadEnum(const Json& in, const TypeShape& shape, void* value, const std::string& path) const;
  void ReadReference(const Json& in, const TypeShape& shape, void* value, const std::string& path) const;

  std::string file_;
  ReferenceSink* references_;
};

// "a.b" / "a[3]" paths as shown in messages.
[[nodiscard]] std::string JoinPath(const std::string& path, std::string_view key);
[[nodiscard]] std::string IndexPath(const std::string& path, std::size_t index);

}  // namespace platform
