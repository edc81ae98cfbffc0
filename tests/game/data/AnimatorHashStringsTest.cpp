#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/AnimatorParameterHash.h"
#include "game/data/generated/AnimatorHashStrings.h"

namespace game {
namespace {

std::int32_t ZlibSignedCrc32(const std::string& text) {
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(crc));
}

struct HashRow {
  std::string name;
  int stored;
  std::int32_t expected;  // computed independently of this code
};

#define HASH_ROW(field, expected) \
  HashRow { #field, AnimatorHashStrings::field, expected }

const std::vector<HashRow>& HashRows() {
  static const std::vector<HashRow> rows{
      HASH_ROW(BuildingStage_f, -1410368241), HASH_ROW(FastBuild_t, -1034461293), HASH_ROW(Throw_Money_t, -1315947936),
      HASH_ROW(Destroy_t, 1634967168),        HASH_ROW(MoveSpeed, 526065662),     HASH_ROW(SideOffset, 589480324),
      HASH_ROW(IsFlying, 1915359823),         HASH_ROW(IsWin, -1651677485),       HASH_ROW(IsDie, 339714674),
      HASH_ROW(IsCrafting, -892889948),       HASH_ROW(Hit_t, -784570322),        HASH_ROW(Rise_t, 964423524),
      HASH_ROW(Wind_t, -905471070),
  };
  return rows;
}

#undef HASH_ROW

TEST(AnimatorHashStrings, EachFieldIsTheSignedCrc32OfItsName) {
  for (const HashRow& row : HashRows()) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.stored, row.expected);
    EXPECT_EQ(row.stored, ZlibSignedCrc32(row.name));
    EXPECT_EQ(row.stored, AnimatorParameterHash(row.name));
  }
}

TEST(AnimatorHashStrings, MatchesTheKnownExamples) {
  EXPECT_EQ(AnimatorHashStrings::MoveSpeed, 526065662);
  EXPECT_EQ(AnimatorHashStrings::Hit_t, -784570322);
}

TEST(AnimatorParameterHash, AgreesWithZlibOnEdgeTexts) {
  EXPECT_EQ(Crc32(""), 0u);
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
  const std::string highBytes = "\xff\x80 Wind_t\x01";
  EXPECT_EQ(AnimatorParameterHash(highBytes), ZlibSignedCrc32(highBytes));
  const std::string longName(1000, 'x');
  EXPECT_EQ(AnimatorParameterHash(longName), ZlibSignedCrc32(longName));
}

}  // namespace
}  // namespace game
