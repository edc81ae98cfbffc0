#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/services/Outbox.h"

namespace platform {

struct FacebookSettings {
  std::string appId;
  std::string clientToken;
};

// Local stand-in of the Facebook platform's SDK: initialisation and app
// activation become outbox lines. Neither the app id nor the client token is
// written or logged.
class FacebookPlatform {
 public:
  FacebookPlatform(std::shared_ptr<Outbox> outbox, FacebookSettings settings);

  [[nodiscard]] bool IsInitialized() const { return initialized_; }
  // Initialises the SDK, then runs `onInitComplete`. The local SDK has nothing
  // to wait for, so the completion runs before Init returns. A second Init
  // only runs its completion.
  void Init(const std::function<void()>& onInitComplete = {});
  // Before initialisation the activation is dropped with a warning.
  void ActivateApp();

 private:
  std::shared_ptr<Outbox> outbox_;
  FacebookSettings settings_;
  bool initialized_ = false;
};

}  // namespace platform
