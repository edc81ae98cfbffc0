#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace brevix {

// A GUID value: 16 bytes in the order of its text form.
using BXGuid = std::array<std::uint8_t, 16>;

struct BXConstants {
  static constexpr std::string_view EmptyGUIDString = "00000000-0000-0000-0000-000000000000";
  static constexpr BXGuid EmptyGUID{};
  static constexpr std::string_view NONE = "None";
};

}  // namespace brevix
