#pragma once

#include <memory>
#include <string_view>

#include "platform/services/Outbox.h"

namespace platform {

enum class HapticPreset { Selection, SoftImpact };

// "Selection", "SoftImpact".
[[nodiscard]] std::string_view ToString(HapticPreset preset);

// Local stand-in of the device's haptic presets: each one played becomes an outbox line.
class HapticPresets {
 public:
  explicit HapticPresets(std::shared_ptr<Outbox> outbox);

  void Play(HapticPreset preset);

 private:
  std::shared_ptr<Outbox> outbox_;
};

}  // namespace platform
