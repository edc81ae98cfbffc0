/*
 * Shared base for the tween tests: an engine stepped by hand with a tween engine attached, so a
 * test makes an object, starts tweens, runs frames and reads the result.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

namespace platform::tween_test {

// A power of two, so sums of frame times are exact and 0.5 s is exactly 32 frames.
inline constexpr double kFrame = 1.0 / 64.0;

inline float OutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

// Collects warnings and keeps expected ones off stderr.
class LogRecorder {
 public:
  LogRecorder() {
    Log::SetEcho(false);
    // The listener holds this object's address, so copying is deleted and the destructor must
    // remove it.
    handle_ = Log::AddListener([this](const LogEntry& entry) {
      if (entry.level == LogLevel::Warning) warnings.push_back(entry.message);
    });
  }
  ~LogRecorder() {
    Log::RemoveListener(handle_);
    Log::SetEcho(true);
  }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  std::vector<std::string> warnings;

 private:
  int handle_ = 0;
};

// An engine at the fixed headless frame time with its tween engine.
class TweenTest : public ::testing::Test {
 protected:
  GameObject& Make(std::string name = "object") { return engine.CreateGameObject(std::move(name)); }
  void Frames(int count) { engine.RunFrames(count); }
  [[nodiscard]] std::int64_t Frame() const { return engine.GetTime().FrameCount(); }

  // Must stay above the tweens, which are built from it and destroyed before it.
  Engine engine;
  Tweens tweens{engine};
};

}  // namespace platform::tween_test
