#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/assets/Json.h"
#include "platform/core/Reflect.h"
#include "platform/core/TypeShape.h"

namespace platform {

// Thrown by a codec that cannot read a value; the text says what it expected
// ("a number"), and the scene reader adds the file, the path and what it found.
class ValueError : public std::runtime_error {
 public:
  explicit ValueError(const std::string& expected) : std::runtime_error(expected) {}
};

// How one leaf type (a type read as a whole, not field by field) goes to and
// from JSON. `read` writes into an existing value of the type.
struct LeafCodec {
  std::string typeName;  // for messages: "vec3", "BXTag"
  std::function<void(const Json& in, void* value)> read;
  std::function<Json(const void* value)> write;
};

// Leaf codecs by type. Built in: bool, the integer types, float, double,
// std::string, Vec2, Vec3, Vec4 (also colours "#RRGGBB" / "#RRGGBBAA"), Quat
// (Euler degrees [x, y, z] or [x, y, z, w]) and every AssetRef. Higher layers
// register their own leaf types, such as key types, beside the type:
//
//   const platform::Registered BXTag::codec_ = platform::LeafCodecs::Instance().Register<BXTag>(
//       "BXTag", [](const platform::Json& in) { ... }, [](const BXTag& tag) { ... });
class LeafCodecs {
 public:
  static LeafCodecs& Instance();

  template <class T>
  Registered Register(std::string typeName, std::function<T(const Json&)> read, std::function<Json(const T&)> write) {
    LeafCodec codec;
    codec.typeName = std::move(typeName);
    codec.read = [read = std::move(read)](const Json& in, void* value) { *static_cast<T*>(value) = read(in); };
    codec.write = [write = std::move(write)](const void* value) { return write(*static_cast<const T*>(value)); };
    Add(TypeOf<T>(), std::move(codec));
    return {};
  }

  // Throws std::logic_error when the type already has a codec.
  void Add(TypeId type, LeafCodec codec);
  // False, changing nothing, when the type already has a codec.
  bool AddIfAbsent(TypeId type, LeafCodec codec);
  [[nodiscard]] const LeafCodec* Find(TypeId type) const;

 private:
  LeafCodecs();

  std::unordered_map<TypeId, LeafCodec> codecs_;
};

// A number that fits a float; throws ValueError otherwise.
[[nodiscard]] float JsonToFloat(const Json& in);

}  // namespace platform
