#pragma once

#include <string>
#include <string_view>

namespace brevix::BXExtensions {

// Percent-encodes the UTF-8 bytes of the text: letters, digits and "-_.~"
// stay, every other byte becomes %XX (uppercase hex), a space "%20".
[[nodiscard]] std::string MyEscapeURL(std::string_view url);

}  // namespace brevix::BXExtensions
