/*
 * Overlays a JSON object onto the authored fields of a registered object, leaving fields the JSON
 * does not name as they are. Each top-level member is first checked in full against its field's
 * shape and only then written, so a bad value deep inside leaves that whole field untouched while
 * the other members still apply. Check and Write recurse over the same shapes, and Write relies on
 * Check having accepted the value. The result lists one problem for each refused member, with the
 * path to it.
 */
#include "framework/core/json/JsonOverwrite.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>

#include "framework/core/reflection/ClassLevels.h"

namespace brevix {

namespace {

using Json = nlohmann::ordered_json;
using Problem = std::optional<std::string>;

struct Arithmetic {
  Problem (*check)(const Json& value);
  void (*write)(void* target, const Json& value);
};

template <class T>
Problem CheckArithmetic(const Json& value) {
  // bool is an integral type in C++, so it has to be singled out before the integer branch.
  if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) return "expected true or false";
  } else if constexpr (std::is_integral_v<T>) {
    // True for signed and unsigned JSON integers, but not for 3.0, which is held as a
    // floating-point number.
    if (!value.is_number_integer()) return "expected an integer";
    bool fits = false;
    if (value.is_number_unsigned()) {
      // Signed and unsigned values are compared in their own 64-bit type, so no conversion can
      // wrap before the test. For a uint8_t field, 300 fails here against 255, and -1 fails below
      // because it is negative.
      fits = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    } else if constexpr (std::is_signed_v<T>) {
      const std::int64_t number = value.get<std::int64_t>();
      fits = number >= std::numeric_limits<T>::min() && number <= std::numeric_limits<T>::max();
    } else {
      const std::int64_t number = value.get<std::int64_t>();
      fits = number >= 0 && static_cast<std::uint64_t>(number) <= std::numeric_limits<T>::max();
    }
    if (!fits) return "integer out of range";
  } else {
    if (!value.is_number()) return "expected a number";
  }
  return std::nullopt;
}

template <class T>
void WriteArithmetic(void* target, const Json& value) {
  if constexpr (std::is_floating_point_v<T>) {
    *static_cast<T*>(target) = static_cast<T>(value.get<double>());
  } else {
    *static_cast<T*>(target) = value.get<T>();
  }
}

template <class T>
std::pair<platform::TypeId, Arithmetic> Entry() {
  return {platform::TypeOf<T>(), Arithmetic{&CheckArithmetic<T>, &WriteArithmetic<T>}};
}

// The value types that have a JSON form. Check refuses a type that is not listed, which is why
// Write can use at() without handling a miss.
const std::unordered_map<platform::TypeId, Arithmetic>& ArithmeticTypes() {
  static const std::unordered_map<platform::TypeId, Arithmetic> types{
      Entry<bool>(),          Entry<std::int8_t>(),  Entry<std::uint8_t>(),  Entry<std::int16_t>(),
      Entry<std::uint16_t>(), Entry<std::int32_t>(), Entry<std::uint32_t>(), Entry<std::int64_t>(),
      Entry<std::uint64_t>(), Entry<float>(),        Entry<double>()};
  return types;
}

// "field: problem", or "field.inner: problem" when the problem already has a path.
std::string Nest(const std::string& prefix, const std::string& problem) {
  // Paths are built from the inside out. A wrong count in the third element of items starts as
  // "expected an integer", becomes ".count: expected an integer", then "[2].count: expected an
  // integer", and ends as "items[2].count: expected an integer".
  return prefix + (problem.starts_with(".") || problem.starts_with("[") ? "" : ": ") + problem;
}

// A record is a registered class outside Object: a value walked by its fields.
const platform::ClassInfo* RecordClass(const platform::TypeShape& shape) {
  const platform::ClassInfo* info = platform::TypeRegistry::Instance().Find(shape.id);
  return info != nullptr && info->fromObject == nullptr ? info : nullptr;
}

// Returns the first authored field of that name in level order, and through `level` the class that
// declares it, which is needed to compute the address. A field of the same name with another use
// does not end the search, so an authored one in a later level is still found.
const platform::FieldInfo* FindAuthoredField(const std::vector<ClassLevel>& levels, const std::string& name,
                                             const ClassLevel** level) {
  for (const ClassLevel& candidate : levels) {
    const platform::FieldInfo* field = candidate.info->FindField(name);
    if (field != nullptr && field->use == platform::MemberUse::Authored) {
      *level = &candidate;
      return field;
    }
  }
  return nullptr;
}

Problem Check(const platform::TypeShape& shape, const Json& value);

Problem CheckRecord(const platform::ClassInfo& info, const Json& value) {
  if (!value.is_object()) return "expected an object";
  const std::vector<ClassLevel> levels = ClassLevels(info.id);
  for (const auto& [name, member] : value.items()) {
    const ClassLevel* level = nullptr;
    const platform::FieldInfo* field = FindAuthoredField(levels, name, &level);
    // Unknown names and fields that are not authored are skipped without a problem, so the JSON
    // may carry extra keys.
    if (field == nullptr) continue;
    if (Problem problem = Check(*field->shape, member)) return Nest("." + name, *problem);
  }
  return std::nullopt;
}

Problem Check(const platform::TypeShape& shape, const Json& value) {
  switch (shape.kind) {
    case platform::ShapeKind::Value: {
      auto found = ArithmeticTypes().find(shape.id);
      if (found == ArithmeticTypes().end()) return "a value type without a JSON form";
      return found->second.check(value);
    }
    case platform::ShapeKind::Enum:
      // Enums are read by number, not by name.
      if (!value.is_number_integer()) return "expected an integer";
      return std::nullopt;
    case platform::ShapeKind::Sequence: {
      if (!value.is_array()) return "expected an array";
      for (std::size_t i = 0; i < value.size(); ++i) {
        if (Problem problem = Check(shape.element(), value[i])) return Nest("[" + std::to_string(i) + "]", *problem);
      }
      return std::nullopt;
    }
    case platform::ShapeKind::Class: {
      if (shape.id == platform::TypeOf<std::string>()) {
        if (!value.is_string()) return "expected a string";
        return std::nullopt;
      }
      if (const platform::ClassInfo* record = RecordClass(shape)) return CheckRecord(*record, value);
      return "a class without a JSON form";
    }
    case platform::ShapeKind::Pointer:
    case platform::ShapeKind::ObjectRef: return "a reference to an object cannot be read from JSON";
    case platform::ShapeKind::Shared: return "a polymorphic record cannot be read from JSON";
  }
  return "an unknown kind of field";
}

void Write(const platform::TypeShape& shape, void* target, const Json& value);

void WriteFields(const std::vector<ClassLevel>& levels, void* mostDerived, const Json& value) {
  for (const auto& [name, member] : value.items()) {
    const ClassLevel* level = nullptr;
    const platform::FieldInfo* field = FindAuthoredField(levels, name, &level);
    // The field's address is relative to the class that declares it, so the pointer is first
    // adjusted from the most derived object to that level.
    if (field != nullptr) Write(*field->shape, field->address(level->Adjust(mostDerived)), member);
  }
}

void Write(const platform::TypeShape& shape, void* target, const Json& value) {
  switch (shape.kind) {
    case platform::ShapeKind::Value: ArithmeticTypes().at(shape.id).write(target, value); break;
    case platform::ShapeKind::Enum: shape.writeEnum(target, value.get<std::int64_t>()); break;
    case platform::ShapeKind::Sequence:
      // Emptying the sequence first means its elements are made anew. Otherwise a record element
      // would keep old values for fields the JSON leaves out, as a record held directly in a field
      // does.
      shape.resize(target, 0);
      shape.resize(target, value.size());
      for (std::size_t i = 0; i < value.size(); ++i) Write(shape.element(), shape.at(target, i), value[i]);
      break;
    case platform::ShapeKind::Class:
      if (shape.id == platform::TypeOf<std::string>()) {
        *static_cast<std::string*>(target) = value.get<std::string>();
      } else {
        WriteFields(ClassLevels(shape.id), target, value);
      }
      break;
    // Check refuses these kinds, so no accepted value arrives here.
    case platform::ShapeKind::Pointer:
    case platform::ShapeKind::ObjectRef:
    case platform::ShapeKind::Shared: break;
  }
}

}  // namespace

std::vector<std::string> OverwriteFromJson(platform::Object& object, const nlohmann::ordered_json& json) {
  std::vector<std::string> problems;
  if (!json.is_object()) {
    problems.emplace_back("the JSON text is not an object");
    return problems;
  }
  const platform::ClassInfo* runtimeClass = platform::TypeRegistry::Instance().FindRuntimeClass(object);
  // Records have no fromObject, and the function is called below, so both conditions must hold
  // before going on.
  if (runtimeClass == nullptr || runtimeClass->fromObject == nullptr) {
    problems.emplace_back("the object's class is not registered");
    return problems;
  }
  const std::vector<ClassLevel> levels = ClassLevels(runtimeClass->id);
  void* mostDerived = runtimeClass->fromObject(object);
  for (const auto& [name, member] : json.items()) {
    const ClassLevel* level = nullptr;
    const platform::FieldInfo* field = FindAuthoredField(levels, name, &level);
    if (field == nullptr) continue;
    // Checking stops at the first problem inside a member, so each refused member adds one entry.
    // A JSON null fails for every kind of field; it does not clear one.
    if (Problem problem = Check(*field->shape, member)) {
      problems.push_back(Nest(name, *problem));
      continue;
    }
    Write(*field->shape, field->address(level->Adjust(mostDerived)), member);
  }
  return problems;
}

}  // namespace brevix
