#pragma once

#include <string>

// Number and time texts for display, in the invariant culture.
namespace brevix::BXExtensions {

// Below 10000 with group separators ("9,999"); then thousands ("12.35k",
// "100.5k") and millions ("1.25M", "100M"), trailing zeros dropped.
[[nodiscard]] std::string FormatNumber(int num);

// Whole seconds of `time` (truncated; a value beyond int, infinite or NaN
// counts as the smallest int) as "01h 02m 05s" with hours, else "7s" /
// "42s" below a minute and "01m 05s" / "120m 00s" from a minute on.
[[nodiscard]] std::string FormatTime(float time, bool hourInclude);

}  // namespace brevix::BXExtensions
