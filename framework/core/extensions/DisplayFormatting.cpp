/*
 * Turns numbers and times into short display texts: the value's size picks a pattern, and the
 * shared formatter fills it in. Times are first cut to whole seconds, so both time layouts work on
 * plain int arithmetic.
 */
#include "framework/core/extensions/DisplayFormatting.h"

#include <climits>
#include <cmath>

#include "framework/core/text/Format.h"

namespace brevix::BXExtensions {

namespace {

// Truncation toward zero, as a float-to-int conversion does; values
// it cannot hold give the smallest int instead of undefined behaviour.
int WholeSeconds(float time) {
  if (!std::isfinite(time)) return INT_MIN;
  const double truncated = std::trunc(static_cast<double>(time));
  // Compared as double because INT_MAX has no exact float value.
  if (truncated < static_cast<double>(INT_MIN) || truncated > static_cast<double>(INT_MAX)) return INT_MIN;
  return static_cast<int>(truncated);
}

}  // namespace

std::string FormatNumber(int num) {
  // Negative numbers of any size also stop here, so they are never shortened.
  if (num < 10000) return FormatValue(num, "#,0");
  if (num < 100000) return FormatValue(num / 1000.0, "0.##k");
  if (num < 1000000) return FormatValue(num / 1000.0, "0.#k");
  if (num < 100000000) return FormatValue(num / 1000000.0, "0.##M");
  return FormatValue(num / 1000000.0, "0.#M");
}

std::string FormatTime(float time, bool hourInclude) {
  const int t = WholeSeconds(time);
  if (hourInclude) {
    const int hours = t / 3600;
    const int minutes = t / 60 - hours * 60;
    // For t = 3725: hours 1, minutes 62 - 60 = 2, seconds 125 - 120 = 5.
    const int seconds = t % 3600 - minutes * 60;
    return Format("{0:00}h {1:00}m {2:00}s", hours, minutes, seconds);
  }
  if (t <= 59) {
    const int seconds = t % 60;
    return Format(seconds <= 10 ? "{0:0}s" : "{0:00}s", seconds);
  }
  return Format("{0:00}m {1:00}s", t / 60, t % 60);
}

}  // namespace brevix::BXExtensions
