#pragma once

#include <string>
#include <string_view>

#include "framework/core/text/Format.h"

namespace brevix::text {

// A number (an integer, float or double alternative of the value) in a
// standard format ("F2", "N0", "D3", "E", "G") or a custom one ("#,0",
// "0.##k", "00"); an empty format is "G". Throws FormatError otherwise.
[[nodiscard]] std::string FormatNumeric(const FormatArgument::Value& value, std::string_view format);

}  // namespace brevix::text
