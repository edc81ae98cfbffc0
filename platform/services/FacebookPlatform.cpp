/*
 * Records Facebook SDK initialisation and app activations as outbox lines, with activation
 * accepted once Init has run. Settings are given at construction, and Init notes just whether each
 * is present.
 */
#include "platform/services/FacebookPlatform.h"

#include "platform/core/Log.h"

namespace platform {

namespace {
constexpr std::string_view kService = "Facebook";
}

FacebookPlatform::FacebookPlatform(std::shared_ptr<Outbox> outbox, FacebookSettings settings)
    : outbox_(std::move(outbox)), settings_(std::move(settings)) {}

void FacebookPlatform::Init(const std::function<void()>& onInitComplete) {
  if (!initialized_) {
    // Set before the completion runs, so a callback may call ActivateApp and have it accepted.
    initialized_ = true;
    nlohmann::ordered_json line = Outbox::Line(kService, "Init");
    line["appIdSet"] = !settings_.appId.empty();
    line["clientTokenSet"] = !settings_.clientToken.empty();
    outbox_->Append(line);
    if (settings_.appId.empty()) Log::Warning("Facebook: initialised without an app id");
  }
  if (onInitComplete) onInitComplete();
}

void FacebookPlatform::ActivateApp() {
  if (!initialized_) {
    Log::Warning("Facebook: app activation dropped, the SDK is not initialised");
    return;
  }
  // Not limited to once: two accepted activations write two lines.
  outbox_->Append(Outbox::Line(kService, "ActivateApp"));
}

}  // namespace platform
