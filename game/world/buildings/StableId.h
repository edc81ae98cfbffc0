#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/MathTypes.h"

namespace game {

// The pieces of a scene object's stable id. The id must come out the same at
// every start and on every device, since saved building records are keyed by
// it: each step is fixed to the bit, whatever the locale or rounding mode.

// One axis rounded to a tenth, half-way cases to the even tenth, computed in
// double precision from the single-precision value. Negative zero comes out
// as zero, so that -0.04 and 0.04 write the same text.
[[nodiscard]] float RoundToTenth(float value);

// "{scene} {object} ({x}, {y}, {z})" with each axis rounded to a tenth and
// written with exactly two decimals and a point.
[[nodiscard]] std::string StableIdText(std::string_view sceneName, std::string_view objectName,
                                       platform::Vec3 worldPosition);

// The text's UTF-16 code units from its UTF-8 bytes; a malformed sequence
// counts as one U+FFFD unit.
[[nodiscard]] std::u16string ToUtf16Units(std::string_view utf8);

// The two-hash string code of the units (two interleaved 33-multiply-xor
// hashes seeded with 5381, combined with 1566083941; 32-bit wrapping). A unit
// of value 0 ends the text early.
[[nodiscard]] std::int32_t StableTextHash(std::u16string_view units);

// StableTextHash of StableIdText.
[[nodiscard]] std::int32_t StableId(std::string_view sceneName, std::string_view objectName,
                                    platform::Vec3 worldPosition);

}  // namespace game
