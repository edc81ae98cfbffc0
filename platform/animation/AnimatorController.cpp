/*
 * Turns parameter names into hashes and finds parameters and states by linear search. The result
 * is an index into the controller's vectors, which loaded conditions, transitions and states hold
 * instead of a name; -1 means no match.
 */
#include "platform/animation/AnimatorController.h"

#include <zlib.h>

namespace platform::animation {

int ParameterHash(std::string_view name) {
  const auto crc = crc32(0L, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size()));
  // Sums from 0x80000000 up come out as negative hashes, which are as valid as positive ones.
  return static_cast<int>(static_cast<std::uint32_t>(crc));
}

int AnimatorController::FindParameter(int hash) const {
  for (std::size_t index = 0; index < parameters.size(); ++index) {
    if (parameters[index].hash == hash) return static_cast<int>(index);
  }
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t index = 0; index < parameters.size(); ++index) {
    if (parameters[index].name == name) return static_cast<int>(index);
  }
  return -1;
}

int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t index = 0; index < states.size(); ++index) {
    if (states[index].name == name) return static_cast<int>(index);
  }
  return -1;
}

}  // namespace platform::animation
