/*
 * Compares the stored animator hashes and the hash function behind them with zlib's CRC-32, so
 * that a mistake shared by the table and its own generator code would still show up.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>

#include "game/data/AnimatorParameterHash.h"
#include "game/data/generated/AnimatorHashStrings.h"

namespace game {
namespace {

// The result is cut to 32 bits before the sign is applied, because uLong is 64 bits wide on some
// platforms. Values from 0x80000000 up become negative: 0xCBF43926 turns into -873187034.
std::int32_t ZlibSignedCrc32(const std::string& text) {
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(crc));
}

// The table's own build checks each field against AnimatorParameterHash; this
// checks it against zlib, which shares no code with it.
struct HashRow {
  std::string name;
  int stored;
};

// The text and the constant come from the same token, so a row cannot pair one field's name with
// another's value.
#define HASH_ROW(field) \
  HashRow { #field, AnimatorHashStrings::field }

TEST(AnimatorHashStrings, EachFieldIsZlibsSignedCrc32OfItsName) {
  const HashRow rows[] = {
      HASH_ROW(BuildingStage_f), HASH_ROW(FastBuild_t), HASH_ROW(Throw_Money_t), HASH_ROW(Destroy_t),
      HASH_ROW(MoveSpeed),       HASH_ROW(SideOffset),  HASH_ROW(IsFlying),      HASH_ROW(IsWin),
      HASH_ROW(IsDie),           HASH_ROW(IsCrafting),  HASH_ROW(Hit_t),         HASH_ROW(Rise_t),
      HASH_ROW(Wind_t),
  };
  for (const HashRow& row : rows) EXPECT_EQ(row.stored, ZlibSignedCrc32(row.name)) << row.name;
}

#undef HASH_ROW

// The two values the animators were authored with.
static_assert(AnimatorHashStrings::MoveSpeed == 526065662);
static_assert(AnimatorHashStrings::Hit_t == -784570322);

TEST(AnimatorParameterHash, AgreesWithZlibOnEdgeTexts) {
  EXPECT_EQ(Crc32(""), 0u);
  // This is the standard check value of CRC-32 for these nine digits.
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
  // Bytes above 0x7f are negative where char is signed, so they reveal a table index computed
  // without a cast to unsigned.
  const std::string highBytes = "\xff\x80 Wind_t\x01";
  EXPECT_EQ(AnimatorParameterHash(highBytes), ZlibSignedCrc32(highBytes));
  const std::string longName(1000, 'x');
  EXPECT_EQ(AnimatorParameterHash(longName), ZlibSignedCrc32(longName));
}

}  // namespace
}  // namespace game
