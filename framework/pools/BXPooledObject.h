#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/Behaviour.h"

namespace brevix {

// Put by the pool services on every object they make, so that the service
// forgets an object destroyed by anyone (with a scene, by a game system)
// when it goes, not later. Inert on a copy nobody watches.
class BXPooledObject final : public platform::Behaviour {
 public:
  using Forget = std::function<void(std::int32_t instanceId)>;

  // `forget` is told the object's instance id when it is destroyed, unless it expired.
  void Watch(std::weak_ptr<const Forget> forget) { _forget = std::move(forget); }

 protected:
  void OnDestroyed() override;

 private:
  std::weak_ptr<const Forget> _forget;

  static const platform::Registered registration_;
};

}  // namespace brevix
