#pragma once

#include <exception>
#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Object;

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string message;
  // Name and instance id of the context object, when one was given.
  std::string context;
};

struct DebugRay {
  glm::vec3 start{0.0f};
  glm::vec3 direction{0.0f};
  glm::vec4 color{1.0f};
};

// The engine's log. Writes to stderr; a test or the developer console can
// add a listener that sees every entry.
class Log {
 public:
  using Listener = std::function<void(const LogEntry&)>;

  static void Info(std::string_view message, const Object* context = nullptr);
  static void Warning(std::string_view message, const Object* context = nullptr);
  static void Error(std::string_view message, const Object* context = nullptr);
  static void Exception(const std::exception& error, const Object* context = nullptr);
  static void Exception(const std::exception_ptr& error, const Object* context = nullptr);
  static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

  // Rays drawn by the renderer in development builds, then forgotten.
  static void DrawRay(glm::vec3 start, glm::vec3 direction, glm::vec4 color = glm::vec4(1.0f));
  static std::vector<DebugRay> TakeRays();

  // Clears the developer console's history (via the console's clear handler).
  static void Clear();
  static void SetClearHandler(std::function<void()> handler);

  // Returns a handle for RemoveListener.
  static int AddListener(Listener listener);
  static void RemoveListener(int handle);

  // Stops or restarts the stderr echo (tests that expect errors keep their output clean).
  static void SetEcho(bool echo);
};

[[nodiscard]] std::string_view ToString(LogLevel level);

}  // namespace platform
