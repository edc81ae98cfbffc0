#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

namespace detail {

// The reflected CRC-32 table of the IEEE 802.3 polynomial, as zlib uses it.
constexpr std::array<std::uint32_t, 256> MakeCrc32Table() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t index = 0; index < 256; ++index) {
    std::uint32_t value = index;
    for (int bit = 0; bit < 8; ++bit) value = (value & 1u) != 0 ? 0xEDB88320u ^ (value >> 1) : value >> 1;
    table[index] = value;
  }
  return table;
}

inline constexpr std::array<std::uint32_t, 256> kCrc32Table = MakeCrc32Table();

}  // namespace detail

// The standard CRC-32 of the text's bytes (the value zlib's crc32 gives).
[[nodiscard]] constexpr std::uint32_t Crc32(std::string_view text) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char character : text) {
    crc = detail::kCrc32Table[(crc ^ static_cast<std::uint8_t>(character)) & 0xFFu] ^ (crc >> 8);
  }
  return crc ^ 0xFFFFFFFFu;
}

// An animator parameter's number: the CRC-32 of its name read as a signed
// 32-bit integer, so that systems set parameters without hashing names each frame.
[[nodiscard]] constexpr std::int32_t AnimatorParameterHash(std::string_view name) {
  return static_cast<std::int32_t>(Crc32(name));
}

}  // namespace game
