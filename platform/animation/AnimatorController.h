#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace platform::animation {

enum class ParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  // The signed CRC-32 of the name (zlib's crc32 read as a signed 32-bit integer).
  int hash = 0;
  ParameterType type = ParameterType::Float;
  float defaultFloat = 0.0f;
  bool defaultBool = false;
};

enum class ConditionKind { Greater, Less, IsTrue, IsFalse, Triggered };

struct TransitionCondition {
  int parameter = 0;  // index into the controller's parameters
  ConditionKind kind = ConditionKind::Triggered;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;

  int from = kAnyState;  // a state index, or any state
  int to = 0;
  std::vector<TransitionCondition> conditions;
  // Normalised time of the source state's clip (1 = its end) before which the
  // transition waits; none: it may fire at any time.
  std::optional<double> exitTime;
  // An any-state transition leaves the state it leads to alone unless it may restart it.
  bool restart = false;
  // Seconds over which the values of the state left fade into those of the new one; 0: a cut.
  double duration = 0.0;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1.0f;
  // A float parameter that multiplies the speed; -1: none.
  int speedParameter = -1;
};

// States, the transitions between them and the parameters they test: what
// an animator plays. Read once per file and shared by every animator using it.
struct AnimatorController {
  std::string key;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // any-state ones first, then in file order
  int defaultState = 0;

  [[nodiscard]] int FindParameter(int hash) const;
  [[nodiscard]] int FindParameter(std::string_view name) const;
  [[nodiscard]] int FindState(std::string_view name) const;
};

// The signed CRC-32 of a parameter name, as the game's generated tables hold it.
[[nodiscard]] int ParameterHash(std::string_view name);

}  // namespace platform::animation
