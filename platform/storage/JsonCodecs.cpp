/*
 * Converts leaf values between C++ and JSON through a table of codecs keyed by type. Each built-in
 * codec takes untyped pointers and casts them to the type it was registered under, so a caller
 * must look up the codec with the value's exact type. Reading checks the JSON kind first and
 * assigns last, which leaves the target unchanged on refusal. The table fills itself with the
 * built-in types on first use, and Add extends it.
 */
#include "platform/storage/JsonCodecs.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

namespace platform {

namespace {

// Signed and unsigned JSON integers take separate paths because one above the std::int64_t maximum
// would be misread through the signed type. Out-of-range numbers are refused, not wrapped: 300
// does not fit an unsigned char, nor -1 an unsigned short. A number written 2.0 is not an integer
// here.
template <class T>
JsonCodec IntegerCodec() {
  JsonCodec codec;
  codec.expected = "an integer";
  codec.write = [](const void* value) { return Json(*static_cast<const T*>(value)); };
  codec.read = [](const Json& json, void* value) {
    if (!json.is_number_integer()) return false;
    if (json.is_number_unsigned()) {
      const auto number = json.get<std::uint64_t>();
      if (!std::in_range<T>(number)) return false;
      *static_cast<T*>(value) = static_cast<T>(number);
    } else {
      const auto number = json.get<std::int64_t>();
      if (!std::in_range<T>(number)) return false;
      *static_cast<T*>(value) = static_cast<T>(number);
    }
    return true;
  };
  return codec;
}

JsonCodec FloatCodec() {
  JsonCodec codec;
  codec.expected = "a number";
  codec.write = [](const void* value) { return FloatToJson(*static_cast<const float*>(value)); };
  codec.read = [](const Json& json, void* value) {
    if (!json.is_number()) return false;
    const auto number = json.get<double>();
    // Converting a double beyond the float range is undefined, so 1e39 is refused here. Whole
    // numbers such as 3 are accepted.
    if (std::abs(number) > std::numeric_limits<float>::max()) return false;
    *static_cast<float*>(value) = static_cast<float>(number);
    return true;
  };
  return codec;
}

JsonCodec DoubleCodec() {
  JsonCodec codec;
  codec.expected = "a number";
  codec.write = [](const void* value) {
    const double number = *static_cast<const double*>(value);
    // Null is no number to the reader, so reading back a written infinity returns false and keeps
    // the target's value.
    return std::isfinite(number) ? Json(number) : Json(nullptr);
  };
  codec.read = [](const Json& json, void* value) {
    if (!json.is_number()) return false;
    *static_cast<double*>(value) = json.get<double>();
    return true;
  };
  return codec;
}

JsonCodec BoolCodec() {
  JsonCodec codec;
  codec.expected = "true or false";
  codec.write = [](const void* value) { return Json(*static_cast<const bool*>(value)); };
  codec.read = [](const Json& json, void* value) {
    if (!json.is_boolean()) return false;
    *static_cast<bool*>(value) = json.get<bool>();
    return true;
  };
  return codec;
}

JsonCodec StringCodec() {
  JsonCodec codec;
  codec.expected = "a text";
  codec.write = [](const void* value) { return Json(*static_cast<const std::string*>(value)); };
  codec.read = [](const Json& json, void* value) {
    if (!json.is_string()) return false;
    *static_cast<std::string*>(value) = json.get<std::string>();
    return true;
  };
  return codec;
}

}  // namespace

Json FloatToJson(float value) {
  if (!std::isfinite(value)) return Json(nullptr);
  char text[32];
  // The float 0.1f becomes the text 0.1, and reading that as a double gives the one that prints as
  // 0.1 again. The end pointer matters, because to_chars writes no terminator.
  const auto written = std::to_chars(text, text + sizeof text, value);
  double shortest = 0.0;
  std::from_chars(text, written.ptr, shortest);
  return Json(shortest);
}

JsonCodecs& JsonCodecs::Instance() {
  // Built on the first call, so codecs can be added from static initialisers in whatever order
  // those run.
  static JsonCodecs codecs;
  return codecs;
}

JsonCodecs::JsonCodecs() {
  codecs_.emplace(TypeOf<bool>(), BoolCodec());
  codecs_.emplace(TypeOf<signed char>(), IntegerCodec<signed char>());
  codecs_.emplace(TypeOf<unsigned char>(), IntegerCodec<unsigned char>());
  codecs_.emplace(TypeOf<short>(), IntegerCodec<short>());
  codecs_.emplace(TypeOf<unsigned short>(), IntegerCodec<unsigned short>());
  codecs_.emplace(TypeOf<int>(), IntegerCodec<int>());
  codecs_.emplace(TypeOf<unsigned>(), IntegerCodec<unsigned>());
  codecs_.emplace(TypeOf<long>(), IntegerCodec<long>());
  codecs_.emplace(TypeOf<unsigned long>(), IntegerCodec<unsigned long>());
  codecs_.emplace(TypeOf<long long>(), IntegerCodec<long long>());
  codecs_.emplace(TypeOf<unsigned long long>(), IntegerCodec<unsigned long long>());
  codecs_.emplace(TypeOf<float>(), FloatCodec());
  codecs_.emplace(TypeOf<double>(), DoubleCodec());
  codecs_.emplace(TypeOf<std::string>(), StringCodec());
}

Registered JsonCodecs::Add(TypeId type, JsonCodec codec) {
  // emplace never overwrites, so a second codec for a type, built-in ones included, throws and the
  // first stays.
  if (!codecs_.emplace(type, std::move(codec)).second) {
    throw std::logic_error(std::string("JSON codec registered twice: ") + type.name());
  }
  return {};
}

// Null means the type has no codec. Later additions do not move the map's elements, so a returned
// pointer stays valid.
const JsonCodec* JsonCodecs::Find(TypeId type) const {
  auto found = codecs_.find(type);
  return found == codecs_.end() ? nullptr : &found->second;
}

}  // namespace platform
