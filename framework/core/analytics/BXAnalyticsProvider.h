#pragma once

#include "framework/core/analytics/IBXAnalyticsProvider.h"
#include "platform/core/Object.h"

namespace brevix {

// The framework's own provider: writes each connection and event to the debug log.
class BXAnalyticsProvider final : public platform::Object, public IBXAnalyticsProvider {
 public:
  void Connect(const std::optional<std::string>& userId) override;
  // "[ANALYTICS] - EVENT <color=yellow>Name</color> SENT", then "\n<name> - <value>" per parameter.
  void SendCustomAnalyticsEvent(const BXCustomAnalyticsEvent& event) override;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
