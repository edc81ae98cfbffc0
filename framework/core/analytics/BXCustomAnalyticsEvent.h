#pragma once

#include <string>
#include <vector>

#include "framework/core/analytics/BXAnalyticsParameter.h"

namespace brevix {

// An analytics event: it knows its name and its parameters; each provider
// translates it for its own service.
class BXCustomAnalyticsEvent {
 public:
  virtual ~BXCustomAnalyticsEvent() = default;
  [[nodiscard]] virtual std::string Name() const = 0;
  [[nodiscard]] virtual std::vector<BXAnalyticsParameter> AnalyticsParameters() const = 0;
};

}  // namespace brevix
