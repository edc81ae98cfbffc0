#pragma once

#include <string>
#include <string_view>

namespace brevix {

// A fresh random GUID in its 36-character lowercase text form
// ("xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx").
[[nodiscard]] std::string NewGuidText();

// True for an empty text or one made only of white space.
[[nodiscard]] bool IsBlank(std::string_view text);

}  // namespace brevix
