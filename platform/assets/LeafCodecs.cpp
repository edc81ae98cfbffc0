/*
 * Converts single values between JSON and memory for the built-in leaf types, through a table of
 * read and write functions keyed by type. The singleton's constructor fills the table, and other
 * code adds to it through Register, Add or AddIfAbsent. Readers check a value fully before they
 * store it and throw ValueError with the expected form, so a refused value leaves the target as it
 * was. Floats, alone or inside vectors and rotations, share JsonToFloat and FloatToJson.
 */
#include "platform/assets/LeafCodecs.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/assets/AssetRef.h"
#include "platform/core/MathTypes.h"

namespace platform {

namespace {
// A float as the shortest decimal that reads back to the same float, so 0.1f
// is written 0.1 and not 0.10000000149011612. Kept to this file: the store's
// record writer has a function of this name with its own rule for non-finite
// values, and a program holds both.
Json FloatToJson(float value) {
  char text[64];
  // Without a format argument to_chars picks the fewest digits that round-trip. It writes no
  // terminating zero, so the parse below needs written.ptr as its end.
  const auto written = std::to_chars(text, text + sizeof(text), value);
  double shortest = value;
  std::from_chars(text, written.ptr, shortest);
  return Json(shortest);
}
}  // namespace

float JsonToFloat(const Json& in) {
  if (!in.is_number()) throw ValueError("a number");
  const double number = in.get<double>();
  // The range is checked while the number is still a double, because casting one beyond the float
  // range is undefined. 1e39 is refused, while 0.1 is just rounded to the nearest float.
  if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
    throw ValueError("a number within the range of a float");
  }
  return static_cast<float>(number);
}

namespace {

// Registers a codec for integer type T that refuses values outside its range and does not wrap
// them.
template <class T>
void AddInteger(LeafCodecs& codecs, const char* name) {
  LeafCodec codec;
  codec.typeName = name;
  codec.read = [](const Json& in, void* value) {
    constexpr auto kMin = std::numeric_limits<T>::min();
    constexpr auto kMax = std::numeric_limits<T>::max();
    // to_string promotes the 8-bit types to int, so the text shows -128 and 127 and not
    // characters.
    const std::string range = "an integer in [" + std::to_string(kMin) + ", " + std::to_string(kMax) + "]";
    // True for signed and unsigned storage but not for floating point, so 3.0 is refused even for
    // an int.
    if (!in.is_number_integer()) throw ValueError(range);
    // The parser stores non-negative integers as unsigned. Reading them as uint64 keeps values
    // above the int64 maximum intact, and the comparison is unsigned too: 200 for an int8 is over
    // 127 and is refused.
    if (in.is_number_unsigned()) {
      const auto number = in.get<std::uint64_t>();
      if (number > static_cast<std::uint64_t>(kMax)) throw ValueError(range);
      *static_cast<T*>(value) = static_cast<T>(number);
      return;
    }
    const auto number = in.get<std::int64_t>();
    if constexpr (std::is_signed_v<T>) {
      if (number < static_cast<std::int64_t>(kMin) || number > static_cast<std::int64_t>(kMax)) {
        throw ValueError(range);
      }
    } else {
      // The sign is tested before the cast: -1 would become the largest uint64 and pass the upper
      // bound when T is uint64.
      if (number < 0 || static_cast<std::uint64_t>(number) > static_cast<std::uint64_t>(kMax)) throw ValueError(range);
    }
    *static_cast<T*>(value) = static_cast<T>(number);
  };
  codec.write = [](const void* value) { return Json(*static_cast<const T*>(value)); };
  codecs.Add(TypeOf<T>(), std::move(codec));
}

// The length must match exactly; missing components are not filled in and extra ones are not
// dropped.
template <int N>
glm::vec<N, float> ReadVector(const Json& in, const std::string& expected) {
  if (!in.is_array() || in.size() != static_cast<std::size_t>(N)) throw ValueError(expected);
  glm::vec<N, float> vector;
  for (int i = 0; i < N; ++i) {
    // Checked here so that a wrong element reports the form of the whole array; a number too large
    // for a float still gets the message of JsonToFloat.
    if (!in[i].is_number()) throw ValueError(expected);
    vector[i] = JsonToFloat(in[i]);
  }
  return vector;
}

template <int N>
Json WriteVector(const glm::vec<N, float>& vector) {
  Json out = Json::array();
  for (int i = 0; i < N; ++i) out.push_back(FloatToJson(vector[i]));
  return out;
}

// Gives -1 for a character that is not a hex digit, which ReadColour tests before it uses the
// result.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr const char* kColourOrVec4 = "an array of 4 numbers or a colour \"#RRGGBB\" / \"#RRGGBBAA\"";

Vec4 ReadColour(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') throw ValueError(kColourOrVec4);
  // Starting from 1 leaves alpha opaque when the text has only six digits.
  Vec4 colour{1.0f};
  // Each pass reads the two digits of one channel: a length of 7 gives passes 0 to 2, a length of
  // 9 gives 0 to 3. "#FF8000" becomes 1, 128/255 (about 0.502), 0, with alpha 1.
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const int high = HexDigit(text[1 + i * 2]);
    const int low = HexDigit(text[2 + i * 2]);
    if (high < 0 || low < 0) throw ValueError(kColourOrVec4);
    colour[static_cast<int>(i)] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return colour;
}

constexpr const char* kRotation = "Euler degrees [x, y, z] or a quaternion [x, y, z, w]";

Quat ReadRotation(const Json& in) {
  if (!in.is_array() || (in.size() != 3 && in.size() != 4)) throw ValueError(kRotation);
  for (const Json& number : in) {
    if (!number.is_number()) throw ValueError(kRotation);
  }
  if (in.size() == 3) return EulerToRotation({JsonToFloat(in[0]), JsonToFloat(in[1]), JsonToFloat(in[2])});
  // The constructor takes w first, while the file has it last.
  const Quat q(JsonToFloat(in[3]), JsonToFloat(in[0]), JsonToFloat(in[1]), JsonToFloat(in[2]));
  const float length = glm::length(q);
  // A length near zero gives no direction to normalise. Other lengths are accepted and scaled to
  // 1, so [0, 0, 0, 2] reads as no rotation.
  if (length < 1e-6f) throw ValueError("a quaternion [x, y, z, w] of non-zero length");
  return q / length;
}

// Euler angles when a few decimals of them give back the same rotation, which
// is what a designer wrote; the exact quaternion otherwise.
Json WriteRotation(const Quat& rotation) {
  // Both sides of the dot product below must be unit quaternions for the threshold to mean an
  // angle.
  const Quat q = glm::normalize(rotation);
  Vec3 euler = RotationToEuler(q);
  for (int i = 0; i < 3; ++i) {
    // Adding 0 also turns a negative zero into 0.
    euler[i] = std::round(euler[i] * 1000.0f) / 1000.0f + 0.0f;
    // Rounding can reach a full turn: 359.9996 becomes 360 and is written as 0.
    if (euler[i] >= 360.0f) euler[i] -= 360.0f;
  }
  // The absolute value is needed because q and -q are the same rotation. The dot product is the
  // cosine of half the angle between the two, so this bound accepts a difference of about a
  // twentieth of a degree.
  if (std::abs(glm::dot(EulerToRotation(euler), q)) >= 1.0f - 1e-7f) return WriteVector<3>(euler);
  Json out = Json::array();
  // The order matches what ReadRotation expects of four numbers.
  for (float component : {q.x, q.y, q.z, q.w}) out.push_back(FloatToJson(component));
  return out;
}

}  // namespace

LeafCodecs& LeafCodecs::Instance() {
  static LeafCodecs codecs;
  return codecs;
}

LeafCodecs::LeafCodecs() {
  Add(TypeOf<bool>(), {"bool",
                       [](const Json& in, void* value) {
                         if (!in.is_boolean()) throw ValueError("true or false");
                         *static_cast<bool*>(value) = in.get<bool>();
                       },
                       [](const void* value) { return Json(*static_cast<const bool*>(value)); }});
  AddInteger<std::int8_t>(*this, "int8");
  AddInteger<std::uint8_t>(*this, "uint8");
  AddInteger<std::int16_t>(*this, "int16");
  AddInteger<std::uint16_t>(*this, "uint16");
  AddInteger<std::int32_t>(*this, "int");
  AddInteger<std::uint32_t>(*this, "uint");
  AddInteger<std::int64_t>(*this, "int64");
  AddInteger<std::uint64_t>(*this, "uint64");
  // long long can be a distinct type from int64_t even at the same width, and then needs its own
  // entry. Where they are the same type, a second Add would throw, hence the test at compile time.
  if constexpr (!std::is_same_v<long long, std::int64_t>) AddInteger<long long>(*this, "int64");
  if constexpr (!std::is_same_v<unsigned long long, std::uint64_t>) AddInteger<unsigned long long>(*this, "uint64");
  Add(TypeOf<float>(), {"float", [](const Json& in, void* value) { *static_cast<float*>(value) = JsonToFloat(in); },
                        [](const void* value) { return FloatToJson(*static_cast<const float*>(value)); }});
  Add(TypeOf<double>(), {"double",
                         [](const Json& in, void* value) {
                           if (!in.is_number()) throw ValueError("a number");
                           *static_cast<double*>(value) = in.get<double>();
                         },
                         [](const void* value) { return Json(*static_cast<const double*>(value)); }});
  Add(TypeOf<std::string>(), {"string",
                              [](const Json& in, void* value) {
                                if (!in.is_string()) throw ValueError("a string");
                                *static_cast<std::string*>(value) = in.get<std::string>();
                              },
                              [](const void* value) { return Json(*static_cast<const std::string*>(value)); }});
  Add(TypeOf<Vec2>(),
      {"vec2",
       [](const Json& in, void* value) { *static_cast<Vec2*>(value) = ReadVector<2>(in, "an array of 2 numbers"); },
       [](const void* value) { return WriteVector<2>(*static_cast<const Vec2*>(value)); }});
  Add(TypeOf<Vec3>(),
      {"vec3",
       [](const Json& in, void* value) { *static_cast<Vec3*>(value) = ReadVector<3>(in, "an array of 3 numbers"); },
       [](const void* value) { return WriteVector<3>(*static_cast<const Vec3*>(value)); }});
  // A colour string is only an input form: the value is written back as four numbers.
  Add(TypeOf<Vec4>(), {"vec4",
                       [](const Json& in, void* value) {
                         *static_cast<Vec4*>(value) =
                             in.is_string() ? ReadColour(in.get<std::string>()) : ReadVector<4>(in, kColourOrVec4);
                       },
                       [](const void* value) { return WriteVector<4>(*static_cast<const Vec4*>(value)); }});
  Add(TypeOf<Quat>(), {"rotation", [](const Json& in, void* value) { *static_cast<Quat*>(value) = ReadRotation(in); },
                       [](const void* value) { return WriteRotation(*static_cast<const Quat*>(value)); }});
}

void LeafCodecs::Add(TypeId type, LeafCodec codec) {
  if (!AddIfAbsent(type, std::move(codec))) {
    throw std::logic_error(std::string("A leaf codec is already registered for ") + type.name());
  }
}

bool LeafCodecs::AddIfAbsent(TypeId type, LeafCodec codec) { return codecs_.emplace(type, std::move(codec)).second; }

// The pointer stays valid while codecs are added, since an unordered_map does not move its
// elements and nothing here removes them.
const LeafCodec* LeafCodecs::Find(TypeId type) const {
  auto found = codecs_.find(type);
  return found == codecs_.end() ? nullptr : &found->second;
}

}  // namespace platform
