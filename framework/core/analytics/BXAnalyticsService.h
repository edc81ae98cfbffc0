#pragma once

#include <memory>
#include <vector>

#include "framework/core/analytics/IBXAnalyticsService.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Object.h"

namespace brevix {

// Bound under IBXAnalyticsService. No test for null or for a provider
// registered twice: such a provider receives everything twice.
class BXAnalyticsService final : public platform::Object, public IBXAnalyticsService {
 public:
  void RegisterProvider(std::shared_ptr<IBXAnalyticsProvider> provider) override;
  void RegisterProvider(IBXAnalyticsProvider* provider) override;
  void Connect(const std::optional<std::string>& userId) override;
  void SendCustomAnalyticsEvent(const BXCustomAnalyticsEvent& event) override;

 private:
  struct Registration {
    std::shared_ptr<IBXAnalyticsProvider> owned;
    platform::ObjRef<platform::Object> sceneObject;
    IBXAnalyticsProvider* sceneProvider = nullptr;

    [[nodiscard]] IBXAnalyticsProvider* Get() const;
  };

  template <class Call>
  void ForEachProvider(Call call);

  std::vector<Registration> _analyticsServices;

  static const platform::Registered registration_;
};

}  // namespace brevix
