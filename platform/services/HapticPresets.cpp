/*
 * Names each haptic preset and, when one is played, appends a Haptics line carrying that name to
 * the shared outbox, which is all that playing does here.
 */
#include "platform/services/HapticPresets.h"

namespace platform {

std::string_view ToString(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Selection: return "Selection";
    case HapticPreset::SoftImpact: return "SoftImpact";
  }
  return "Unknown";
}

HapticPresets::HapticPresets(std::shared_ptr<Outbox> outbox) : outbox_(std::move(outbox)) {}

void HapticPresets::Play(HapticPreset preset) {
  nlohmann::ordered_json line = Outbox::Line("Haptics", "Play");
  line["preset"] = ToString(preset);
  outbox_->Append(line);
}

}  // namespace platform
