#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Splits a typed console line into words: blanks separate words, double
// quotes group blanks into one word ("Resource/Wood 12" stays one), and a
// backslash inside quotes takes the next character as it is. An unclosed
// quote runs to the end of the line.
[[nodiscard]] std::vector<std::string> SplitConsoleLine(std::string_view line);

}  // namespace platform
