/*
 * Checks how single values pass between JSON and C++ types: numbers, colours, vectors, rotations,
 * asset keys, enums and references. Reads go through a ValueReader with the shape of the wanted
 * type, and writes go straight to the codec registered for that type. Most refusals are compared
 * by message text, so rewording a message in the codecs means changing the expectations here.
 */
#include <gtest/gtest.h>

#include "platform/assets/LeafCodecs.h"
#include "platform/assets/LoadError.h"
#include "platform/assets/ValueReader.h"
#include "tests/platform/assets/TestBehaviours.h"

namespace platform::testing {

namespace {

// Throws LoadError when the value is refused. The path "value" passed in is the one ReadError
// expects back.
template <class T>
T Read(const char* text) {
  T value{};
  ValueReader("codec.json", nullptr).Read(Json::parse(text), ShapeOf<T>(), &value, "value");
  return value;
}

template <class T>
std::string ReadError(const char* text) {
  try {
    (void)Read<T>(text);
  } catch (const LoadError& error) {
    EXPECT_EQ(error.Path(), "value");
    return error.Problem();
  }
  // Returned in place of a message when nothing was thrown, so a value wrongly let through shows
  // up as "accepted" in the failed comparison.
  return "accepted";
}

// Finds the codec by the type of T and uses the result directly, so T must have a codec
// registered.
template <class T>
Json Write(const T& value) {
  return LeafCodecs::Instance().Find(TypeOf<T>())->write(&value);
}

// The absolute value is needed because a quaternion and its negation are the same rotation. For
// unit quaternions the dot product is the cosine of half the angle between them, so the bound
// allows about 0.16 degrees.
bool Near(Quat a, Quat b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f; }

}  // namespace

TEST(LeafCodecsTest, IntegersKeepToTheirTypesRange) {
  EXPECT_EQ(Read<std::uint8_t>("255"), 255);
  EXPECT_EQ(Read<std::int8_t>("-128"), -128);
  EXPECT_EQ(Read<std::uint64_t>("18446744073709551615"), 18446744073709551615ull);
  EXPECT_EQ(ReadError<std::uint8_t>("-1"), "expected an integer in [0, 255], found the number -1");
  EXPECT_EQ(ReadError<std::int32_t>("2147483648"),
            "expected an integer in [-2147483648, 2147483647], found the number 2147483648");
  EXPECT_EQ(ReadError<int>("1.5"), "expected an integer in [-2147483648, 2147483647], found the number 1.5");
  // 2^64 - 1 parses as an unsigned JSON number but exceeds the int64 maximum of 2^63 - 1, so it
  // must be refused and not wrap to -1. The 19 characters compared are exactly "expected an
  // integer".
  EXPECT_EQ(ReadError<std::int64_t>("18446744073709551615").substr(0, 19), "expected an integer");
}

TEST(LeafCodecsTest, FloatsAreWrittenShortest) {
  // Widened to double, 0.1f is 0.10000000149011612; the writer must give the shortest decimal that
  // still reads back as the same float.
  EXPECT_EQ(Write(0.1f).dump(), "0.1");
  EXPECT_FLOAT_EQ(Read<float>("0.1"), 0.1f);
  // 1e300 is a valid double, so the JSON parser accepts it and the refusal has to come from the
  // narrowing to float.
  EXPECT_EQ(ReadError<float>("1e300"), "expected a number within the range of a float, found the number 1e+300");
  EXPECT_EQ(ReadError<float>("\"1\""), "expected a number, found the string \"1\"");
  EXPECT_EQ(ReadError<bool>("1"), "expected true or false, found the number 1");
}

TEST(LeafCodecsTest, ColoursAndVectors) {
  // Six digits leave alpha at 1; the pair 80 is 128, hence 128/255. With eight digits, as in the
  // next check, the last pair is alpha.
  EXPECT_EQ(Read<Vec4>("\"#ff8000\""), (Vec4{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
  EXPECT_EQ(Read<Vec4>("\"#00000080\"").w, 128.0f / 255.0f);
  EXPECT_EQ(Read<Vec4>("[0.5, 0.5, 0.5, 1]"), (Vec4{0.5f, 0.5f, 0.5f, 1.0f}));
  EXPECT_NE(ReadError<Vec4>("\"#ff80\"").find("colour"), std::string::npos);
  EXPECT_NE(ReadError<Vec4>("\"#gg0000\"").find("colour"), std::string::npos);
  EXPECT_EQ(ReadError<Vec3>("[1, 2]"), "expected an array of 3 numbers, found an array of 2");
  EXPECT_EQ(ReadError<Vec2>("[1, \"a\"]"), "expected an array of 2 numbers, found an array of 2");
}

TEST(LeafCodecsTest, RotationsAsEulerOrQuaternion) {
  EXPECT_TRUE(Near(Read<Quat>("[0, 90, 0]"), EulerToRotation({0, 90, 0})));
  const Quat halfTurn = glm::angleAxis(glm::pi<float>(), kUp);
  // With w last, this is y = 1 and w = 0, a half turn about the up axis. Read with w first, it
  // would be a half turn about x and fail.
  EXPECT_TRUE(Near(Read<Quat>("[0, 1, 0, 0]"), halfTurn)) << "quaternions are [x, y, z, w]";
  EXPECT_TRUE(Near(Read<Quat>("[0, 2, 0, 0]"), halfTurn)) << "quaternions are normalised";
  EXPECT_NE(ReadError<Quat>("[0, 0, 0, 0]").find("non-zero length"), std::string::npos);
  // Compared exactly, so the degrees must come out round: 29.999998 in place of 30.0 would fail.
  EXPECT_EQ(Write(EulerToRotation({30, 45, 0})), Json::parse("[30.0, 45.0, 0.0]"));
  // A rotation with no round angles. Whichever form the writer picks, its dumped text must read
  // back as the same rotation.
  const Quat odd = glm::normalize(Quat(0.9f, 0.1234567f, 0.2345678f, 0.3456789f));
  const Json written = Write(odd);
  EXPECT_TRUE(Near(Read<Quat>(written.dump().c_str()), odd)) << written.dump();
}

TEST(LeafCodecsTest, AssetKeys) {
  EXPECT_EQ(Read<TemplateRef>("\"templates/Wood.json\"").Key(), "templates/Wood.json");
  EXPECT_TRUE(Read<TemplateRef>("null").IsEmpty());
  EXPECT_TRUE(Read<SpriteRef>("\"\"").IsEmpty());
  // The fourth key is escaped twice: the JSON text holds two backslashes, which parse to a single
  // one in the key.
  for (const char* bad : {"\"/abs.json\"", "\"a//b\"", "\"a/./b\"", "\"a\\\\b\"", "\"c:/x\"", "\"a/\""}) {
    EXPECT_NE(ReadError<TemplateRef>(bad).find("expected a valid asset key"), std::string::npos) << bad;
  }
  EXPECT_EQ(Write(SpriteRef("sprites/a b.png")), Json("sprites/a b.png"));
  // An empty reference reads without error, as above, yet its key does not count as valid; the two
  // questions are separate.
  EXPECT_FALSE(TemplateRef().IsValidKey());
  EXPECT_TRUE(TemplateRef("scenes/Levels/Level 1.json").IsValidKey());
}

TEST(LeafCodecsTest, EnumsByNameOrNumber) {
  EXPECT_EQ(Read<Tool>("\"Shovel\""), Tool::Shovel);
  EXPECT_EQ(Read<Tool>("1"), Tool::Pickaxe);
  EXPECT_NE(ReadError<Tool>("7").find("expected one of Axe, Pickaxe, Shovel"), std::string::npos);
}

// The nullptr given to the reader means there is nothing to take the reference, so the read must
// throw and not leave the target quietly empty.
TEST(LeafCodecsTest, ReferencesAreRefusedWithoutASink) {
  ObjRef<GameObject> target;
  EXPECT_THROW(ValueReader("codec.json", nullptr)
                   .Read(Json::parse(R"({"ref": "a"})"), ShapeOf<ObjRef<GameObject>>(), &target, "value"),
               LoadError);
}

// Relies on TestKey having its codec already when the test runs, since the first registration is
// not made here.
TEST(LeafCodecsTest, DuplicateCodecsAreRefused) {
  EXPECT_THROW(LeafCodecs::Instance().Register<TestKey>(
                   "again", [](const Json&) { return TestKey{}; }, [](const TestKey&) { return Json(); }),
               std::logic_error);
}

}  // namespace platform::testing
