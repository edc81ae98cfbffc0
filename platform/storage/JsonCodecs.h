#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/core/Reflect.h"
#include "platform/core/TypeShape.h"
#include "platform/storage/Json.h"

namespace platform {

// How one leaf type is written to and read from JSON.
struct JsonCodec {
  // What a reader must find, for reports: "an integer", "a text", "a tag object".
  std::string expected;
  std::function<Json(const void* value)> write;
  // Assigns the value held by `json`; false, leaving the value unchanged, when `json` holds no value of this type.
  std::function<bool(const Json& json, void* value)> read;
};

// The leaf codecs of the record serialiser, by type: the numbers, bool and
// std::string built in, and whatever higher layers add for their own leaf
// types (keys, colours). A type with a codec is written by it even when it is
// also a registered record. Filled while the program loads or before the
// first record is read or written; read-only afterwards.
class JsonCodecs {
 public:
  static JsonCodecs& Instance();

  // Throws std::logic_error when the type already has a codec.
  Registered Add(TypeId type, JsonCodec codec);

  template <class T>
  Registered Add(std::string expected, std::function<Json(const T&)> write, std::function<bool(const Json&, T&)> read) {
    JsonCodec codec;
    codec.expected = std::move(expected);
    codec.write = [write = std::move(write)](const void* value) { return write(*static_cast<const T*>(value)); };
    codec.read = [read = std::move(read)](const Json& json, void* value) {
      return read(json, *static_cast<T*>(value));
    };
    return Add(TypeOf<T>(), std::move(codec));
  }

  [[nodiscard]] const JsonCodec* Find(TypeId type) const;

 private:
  JsonCodecs();
  std::unordered_map<TypeId, JsonCodec> codecs_;
};

// A float as the shortest decimal that reads back as the same float, so 0.1f
// is written 0.1 rather than 0.10000000149011612; whole values keep a
// fraction (2.0f is written 2.0). JSON has no infinity or not-a-number:
// those are written as null.
[[nodiscard]] Json FloatToJson(float value);

}  // namespace platform
