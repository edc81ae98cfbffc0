/*
 * Keeps a list of providers and passes each connect or event call to those still present. Both
 * kinds of registration end up in the same list, and ForEachProvider asks each entry's Get for a
 * usable pointer just before calling it. Providers registered after a Connect are not connected
 * retroactively.
 */
#include "framework/core/analytics/BXAnalyticsService.h"

#include <stdexcept>

namespace brevix {

const platform::Registered IBXAnalyticsProvider::registration_ =
    platform::Reflect<IBXAnalyticsProvider>("IBXAnalyticsProvider").Base<IBXProvider>().Register();
const platform::Registered IBXAnalyticsService::registration_ =
    platform::Reflect<IBXAnalyticsService>("IBXAnalyticsService").Base<IBXService>().Register();
const platform::Registered BXAnalyticsService::registration_ =
    platform::Reflect<BXAnalyticsService>("BXAnalyticsService").Base<IBXAnalyticsService>().Register();

// An owned provider wins. Otherwise sceneObject is tested first, because sceneProvider is a plain
// pointer that stays set after the scene object is destroyed.
IBXAnalyticsProvider* BXAnalyticsService::Registration::Get() const {
  if (owned != nullptr) return owned.get();
  return sceneObject ? sceneProvider : nullptr;
}

void BXAnalyticsService::RegisterProvider(std::shared_ptr<IBXAnalyticsProvider> provider) {
  _analyticsServices.push_back({std::move(provider), {}, nullptr});
}

void BXAnalyticsService::RegisterProvider(IBXAnalyticsProvider* provider) {
  // The cross-cast finds the engine object behind the interface, which ObjRef needs to track its
  // lifetime. A null provider passes the test below and is stored as an entry that Get reports as
  // absent.
  auto* object = dynamic_cast<platform::Object*>(provider);
  if (provider != nullptr && object == nullptr) {
    throw std::invalid_argument("A provider registered by reference must be an engine object");
  }
  _analyticsServices.push_back({nullptr, platform::ObjRef<platform::Object>(object), provider});
}

template <class Call>
void BXAnalyticsService::ForEachProvider(Call call) {
  // A provider may register another meanwhile; it is reached from the next operation.
  const std::size_t count = _analyticsServices.size();
  // Goes by index with the count taken beforehand, since a registration made inside a call can
  // reallocate the vector and would invalidate iterators. With two providers, a third added during
  // the loop waits at index 2.
  for (std::size_t i = 0; i < count; ++i) {
    if (IBXAnalyticsProvider* provider = _analyticsServices[i].Get()) call(*provider);
  }
}

void BXAnalyticsService::Connect(const std::optional<std::string>& userId) {
  ForEachProvider([&](IBXAnalyticsProvider& provider) { provider.Connect(userId); });
}

void BXAnalyticsService::SendCustomAnalyticsEvent(const BXCustomAnalyticsEvent& event) {
  ForEachProvider([&](IBXAnalyticsProvider& provider) { provider.SendCustomAnalyticsEvent(event); });
}

}  // namespace brevix
