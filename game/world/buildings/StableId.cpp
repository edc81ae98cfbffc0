/*
 * Turns a scene name, an object name and a world position into a 32-bit id in three steps:
 * StableIdText writes them as one text, ToUtf16Units recodes its bytes as UTF-16 units, and
 * StableTextHash folds the units into a number. Nothing is kept between calls. A change to the
 * rounding, the text layout or the hash constants changes the ids, and records saved under the old
 * ones would no longer match.
 */
#include "game/world/buildings/StableId.h"

#include <array>
#include <cfenv>
#include <charconv>
#include <cmath>

namespace game {

namespace {

constexpr std::uint32_t kHashSeed = 5381u;
constexpr std::uint32_t kHashMultiplier = 33u;
constexpr std::uint32_t kCombineMultiplier = 1566083941u;
constexpr char16_t kReplacement = u'\uFFFD';

void AppendTwoDecimals(std::string& text, float value) {
  // The longest finite float takes 43 characters here (a sign, 39 digits, the point and two
  // decimals), so the buffer has room for it.
  std::array<char, 64> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, 2);
  text.append(digits.data(), result.ptr);
}

void AppendCodePoint(std::u16string& units, char32_t point) {
  if (point < 0x10000) {
    units.push_back(static_cast<char16_t>(point));
    return;
  }
  // Splits the 20 bits left into a surrogate pair: U+1F600 leaves 0xF600, which gives 0xD83D and
  // 0xDE00.
  point -= 0x10000;
  units.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
  units.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
}

}  // namespace

float RoundToTenth(float value) {
  // nearbyint follows the current rounding mode; ties-to-even is the default one.
  const int mode = std::fegetround();
  if (mode != FE_TONEAREST) std::fesetround(FE_TONEAREST);
  // A float times 10 is exact in double, so only true halves tie: 0.25 gives 2.5, then 2 and 0.2,
  // while 0.75 gives 7.5, then 8 and 0.8.
  const double rounded = std::nearbyint(static_cast<double>(value) * 10.0) / 10.0;
  if (mode != FE_TONEAREST) std::fesetround(mode);
  const auto result = static_cast<float>(rounded);
  return result == 0.0f ? 0.0f : result;
}

std::string StableIdText(std::string_view sceneName, std::string_view objectName, platform::Vec3 worldPosition) {
  std::string text;
  text.reserve(sceneName.size() + objectName.size() + 32);
  text.append(sceneName).append(" ").append(objectName).append(" (");
  AppendTwoDecimals(text, RoundToTenth(worldPosition.x));
  text.append(", ");
  AppendTwoDecimals(text, RoundToTenth(worldPosition.y));
  text.append(", ");
  AppendTwoDecimals(text, RoundToTenth(worldPosition.z));
  text.append(")");
  return text;
}

std::u16string ToUtf16Units(std::string_view utf8) {
  std::u16string units;
  units.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int length = 0;
    char32_t point = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
      units.push_back(lead);
      ++i;
      continue;
    }
    if ((lead & 0xE0) == 0xC0) {
      length = 2;
      point = lead & 0x1F;
      minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      point = lead & 0x0F;
      minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      point = lead & 0x07;
      minimum = 0x10000;
    }
    // The length is still 0 when the byte cannot start a sequence, such as a stray continuation
    // byte.
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= utf8.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      valid = (next & 0xC0) == 0x80;
      point = (point << 6) | (next & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 decodes to 0, below the 0x80 a two-byte sequence
    // must reach.
    valid = valid && point >= minimum && point <= 0x10FFFF && !(point >= 0xD800 && point <= 0xDFFF);
    if (!valid) {
      units.push_back(kReplacement);
      // Only the lead byte is skipped and the next one is read afresh, so E2 82 at the end of the
      // text gives two replacement units.
      ++i;
      continue;
    }
    AppendCodePoint(units, point);
    i += static_cast<std::size_t>(length);
  }
  return units;
}

std::int32_t StableTextHash(std::u16string_view units) {
  std::uint32_t h1 = kHashSeed;
  std::uint32_t h2 = kHashSeed;
  for (std::size_t i = 0; i < units.size() && units[i] != 0; ++i) {
    std::uint32_t& hash = (i % 2 == 0) ? h1 : h2;
    hash = (hash * kHashMultiplier) ^ static_cast<std::uint32_t>(units[i]);
  }
  // With no units both hashes are still the seed, and the wrapped sum is 371857150.
  return static_cast<std::int32_t>(h1 + h2 * kCombineMultiplier);
}

std::int32_t StableId(std::string_view sceneName, std::string_view objectName, platform::Vec3 worldPosition) {
  return StableTextHash(ToUtf16Units(StableIdText(sceneName, objectName, worldPosition)));
}

}  // namespace game
