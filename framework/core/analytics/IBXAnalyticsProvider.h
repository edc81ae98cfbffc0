/*
 * Declares what the analytics hub calls on a provider: Connect with an optional user id, then
 * events to translate.
 */
#pragma once

#include <optional>
#include <string>

#include "framework/core/analytics/BXCustomAnalyticsEvent.h"
#include "framework/core/injection/IBXInjectable.h"

namespace brevix {

// One outside analytics service.
class IBXAnalyticsProvider : public virtual IBXProvider {
 public:
  // The id may be empty, so implementations must cope with a connection without a user.
  virtual void Connect(const std::optional<std::string>& userId) = 0;
  virtual void SendCustomAnalyticsEvent(const BXCustomAnalyticsEvent& event) = 0;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
