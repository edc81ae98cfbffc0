#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/TypeShape.h"
#include "platform/storage/Json.h"

namespace platform {

// What reading a JSON text into a value found.
struct JsonReadReport {
  // False when the text was not JSON, or its top level was not a value of the
  // target's kind: nothing was assigned.
  bool read = true;
  // One line per value that kept what it held before: where it is ("containers[0].id")
  // and what was expected there.
  std::vector<std::string> problems;

  [[nodiscard]] bool Clean() const { return read && problems.empty(); }
};

// The record serialiser. A record is a class registered with Reflect: its
// authored fields (bases' fields first, then its own, each in declaration
// order) are written as one JSON object under their own names. Fields that
// hold engine objects or injected pointers are not part of the JSON form.
// Leaf values go through JsonCodecs; enums as their integer; std::vector as
// an array; nested registered records as nested objects.
//
// Reading overwrites: only fields present in the JSON are assigned, fields
// absent from it keep their values, and a field whose JSON holds a value of
// another type keeps its value and is reported. An array replaces the whole
// vector; an element that cannot be read is left default-constructed.
//
// A type with neither a codec nor a registration is a programming error
// (std::logic_error).

[[nodiscard]] Json WriteJsonValue(const TypeShape& shape, const void* value);
JsonReadReport ReadJsonValue(const TypeShape& shape, const Json& json, void* value);
// Parses `text` and reads it into `value`; problems are logged as warnings naming `source`.
JsonReadReport ReadJsonText(const TypeShape& shape, std::string_view text, void* value, std::string_view source);

// Compact text, no spaces: {"IsVibrations":true,"IsMusic":true,"IsSFX":true}.
// Text that is not UTF-8 is written with replacement characters.
[[nodiscard]] std::string DumpCompact(const Json& json);

// Objects by their runtime class (a data asset seen through its base class).
[[nodiscard]] Json WriteObjectJson(const Object& object);
JsonReadReport ReadObjectJsonText(Object& object, std::string_view text, std::string_view source);

template <class T>
[[nodiscard]] Json ToJson(const T& value) {
  return WriteJsonValue(ShapeOf<T>(), &value);
}

template <class T>
[[nodiscard]] std::string ToJsonText(const T& value) {
  return DumpCompact(ToJson(value));
}

template <class T>
JsonReadReport OverwriteFromJson(const Json& json, T& value) {
  return ReadJsonValue(ShapeOf<T>(), json, &value);
}

template <class T>
JsonReadReport OverwriteFromJsonText(std::string_view text, T& value, std::string_view source) {
  return ReadJsonText(ShapeOf<T>(), text, &value, source);
}

// A new value: a copy of `base` overwritten from `text`. Text that cannot be
// read at all gives `base` unchanged; a field that cannot be read keeps the
// value it has in `base`.
template <class T>
[[nodiscard]] T FromJsonText(std::string_view text, const T& base, std::string_view source,
                             JsonReadReport* report = nullptr) {
  T value = base;
  JsonReadReport outcome = ReadJsonText(ShapeOf<T>(), text, &value, source);
  if (report != nullptr) *report = std::move(outcome);
  return value;
}

}  // namespace platform
