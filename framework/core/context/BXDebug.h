#pragma once

#include <exception>
#include <optional>
#include <span>
#include <string_view>

#include "framework/core/text/Format.h"
#include "platform/core/Log.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"

namespace brevix {

// The framework's log: a process-wide switch, on until SetDebug stores a
// value, and log functions that write nothing while it is off. The context
// root switches it on only in development builds.
//
// A format is formatted only when arguments are given ("{0}" with no
// arguments is written as it stands). A format that does not fit its
// arguments is written unformatted, after an error line saying why.
class BXDebug {
 public:
  // A given value is stored, then OnDebugStateSet is raised with it; no value: nothing.
  static void SetDebug(std::optional<bool> value);
  [[nodiscard]] static bool IsDebug();
  [[nodiscard]] static platform::Signal<bool>& OnDebugStateSet();

  static void Log(std::string_view message) { Write(platform::LogLevel::Info, nullptr, message, {}); }
  static void Log(std::string_view message, const platform::Object* context) {
    Write(platform::LogLevel::Info, context, message, {});
  }
  static void Log(std::string_view format, std::span<const FormatArgument> arguments) {
    Write(platform::LogLevel::Info, nullptr, format, arguments);
  }
  static void Log(const platform::Object* context, std::string_view format, std::span<const FormatArgument> arguments) {
    Write(platform::LogLevel::Info, context, format, arguments);
  }
  template <FormatArgumentLike... A>
  requires(sizeof...(A) > 0) static void Log(std::string_view format, const A&... arguments) {
    WriteWith(platform::LogLevel::Info, nullptr, format, arguments...);
  }
  template <FormatArgumentLike... A>
  requires(sizeof...(A) > 0) static void Log(const platform::Object* context, std::string_view format,
                                             const A&... arguments) {
    WriteWith(platform::LogLevel::Info, context, format, arguments...);
  }

  static void LogWarning(std::string_view message) { Write(platform::LogLevel::Warning, nullptr, message, {}); }
  static void LogWarning(std::string_view message, const platform::Object* context) {
    Write(platform::LogLevel::Warning, context, message, {});
  }
  static void LogWarning(std::string_view format, std::span<const FormatArgument> arguments) {
    Write(platform::LogLevel::Warning, nullptr, format, arguments);
  }
  static void LogWarning(const platform::Object* context, std::string_view format,
                         std::span<const FormatArgument> arguments) {
    Write(platform::LogLevel::Warning, context, format, arguments);
  }
  template <FormatArgumentLike... A>
  requires(sizeof...(A) > 0) static void LogWarning(std::string_view format, const A&... arguments) {
    WriteWith(platform::LogLevel::Warning, nullptr, format, arguments...);
  }
  template <FormatArgumentLike... A>
  requires(sizeof...(A) > 0) static void LogWarning(const platform::Object* context, std::string_view format,
                                                    const A&... arguments) {
    WriteWith(platform::LogLevel::Warning, context, format, arguments...);
  }

  static void LogError(std::string_view message) { Write(platform::LogLevel::Error, nullptr, message, {}); }
  static void LogError(std::string_view message, const platform::Object* context) {
    Write(platform::LogLevel::Error, context, message, {});
  }
  static void LogError(std::string_view format, std::span<const FormatArgument> arguments) {
    Write(platform::LogLevel::Error, nullptr, format, arguments);
  }
  static void LogError(const platform::Object* context, std::string_view format,
                       std::span<const FormatArgument> arguments) {
    Write(platform::LogLevel::Error, context, format, arguments);
  }
  template <FormatArgumentLike... A>
  requires(sizeof...(A) > 0) static void LogError(std::string_view format, const A&... arguments) {
    WriteWith(platform::LogLevel::Error, nullptr, format, arguments...);
  }
  template <FormatArgumentLike... A>
  requires(sizeof...(A) > 0) static void LogError(const platform::Object* context, std::string_view format,
                                                  const A&... arguments) {
    WriteWith(platform::LogLevel::Error, context, format, arguments...);
  }

  static void LogException(const std::exception& exception, const platform::Object* context = nullptr);
  static void LogException(const std::exception_ptr& exception, const platform::Object* context = nullptr);

  static void DrawRay(platform::Vec3 start, platform::Vec3 direction, platform::Vec4 color = platform::Vec4(1.0f));
  // Stops in the debugger when one is attached (a native run has no editor to pause).
  static void Break();
  // Clears the developer console, whatever the switch.
  static void Clear();

 private:
  static void Write(platform::LogLevel level, const platform::Object* context, std::string_view format,
                    std::span<const FormatArgument> arguments);
  template <class... A>
  static void WriteWith(platform::LogLevel level, const platform::Object* context, std::string_view format,
                        const A&... arguments) {
    if (!IsDebug()) return;
    const std::array<FormatArgument, sizeof...(A)> list{FormatArgument(arguments)...};
    Write(level, context, format, list);
  }
};

}  // namespace brevix
