#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/core/analytics/IBXAnalyticsProvider.h"

namespace brevix {

// The analytics hub: fans every event out to the registered providers, in
// registration order, on the caller's thread; absent providers are skipped.
// An error thrown by a provider reaches the caller and the later providers
// are not called for that operation.
class IBXAnalyticsService : public virtual IBXService {
 public:
  // A provider the hub keeps (made for it, such as the log provider).
  virtual void RegisterProvider(std::shared_ptr<IBXAnalyticsProvider> provider) = 0;
  // A provider owned by a scene: it must be an engine object (or null), and is
  // skipped once destroyed.
  virtual void RegisterProvider(IBXAnalyticsProvider* provider) = 0;
  virtual void Connect(const std::optional<std::string>& userId) = 0;
  virtual void SendCustomAnalyticsEvent(const BXCustomAnalyticsEvent& event) = 0;

 private:
  static const platform::Registered registration_;
};

}  // namespace brevix
