/*
 * Draws a random multiple of a step by turning both bounds into whole step counts, drawing an
 * integer between them and scaling it back.
 */
#include "framework/core/extensions/RandomExtensions.h"

#include <climits>
#include <cmath>
#include <stdexcept>

namespace brevix::BXExtensions {

namespace {

int TruncatedQuotient(int bound, float step) {
  const double quotient = std::trunc(static_cast<double>(static_cast<float>(bound) / step));
  if (!std::isfinite(quotient) || quotient < INT_MIN || quotient > INT_MAX) {
    throw std::invalid_argument("GetRandomFloatWithStep: the bounds divided by the step do not fit an int");
  }
  return static_cast<int>(quotient);
}

}  // namespace

float GetRandomFloatWithStep(platform::Random& random, int min, int max, float step) {
  if (step == 0.0f || !std::isfinite(step)) {
    throw std::invalid_argument("GetRandomFloatWithStep needs a finite step other than zero");
  }
  // With min 0, max 1 and step 0.25 the counts are 0 and 4, so k is 0 to 3 and the largest result
  // 0.75.
  const int k = random.Range(TruncatedQuotient(min, step), TruncatedQuotient(max, step));
  return static_cast<float>(k) * step;
}

}  // namespace brevix::BXExtensions
