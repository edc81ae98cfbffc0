#pragma once

#include <span>
#include <string>

#include "platform/assets/Json.h"
#include "platform/core/GameObject.h"

namespace platform {

// Writes live object trees in the scene file format, so that reading the
// result builds equal trees: tools save what they made, tests check round
// trips. Objects that something references get an id made from their name.
// Template instances are written out in full. Throws std::logic_error for what
// the format cannot hold: a reference to an object outside the written trees,
// a behaviour of an unregistered class, a field type without a codec.
class SceneWriter {
 public:
  [[nodiscard]] static Json Write(std::span<GameObject* const> roots);
  // Write, laid out for people: short vectors and records on one line.
  [[nodiscard]] static std::string WriteText(std::span<GameObject* const> roots);
  [[nodiscard]] static std::string FormatText(const Json& json);
};

}  // namespace platform
