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
class BXDebug;

// The writers of one level: a message, a message with its context object, or
// a format with its arguments (as a list or one by one), with or without a
// context. BXDebug has one of these per level, called as BXDebug::Log(...).
template <platform::LogLevel Level>
struct BXLevelLog {
  void operator()(std::string_view message) const;
  void operator()(std::string_view message, const platform::Object* context) const;
  void operator()(std::string_view format, std::span<const FormatArgument> arguments) const;
  void operator()(const platform::Object* context, std::string_view format,
                  std::span<const FormatArgument> arguments) const;
  template <FormatArgumentLike... A>
  requires(sizeof...(A) > 0) void operator()(std::string_view format, const A&... arguments) const;
  template <FormatArgumentLike... A>
  requires(sizeof...(A) > 0) void operator()(const platform::Object* context, std::string_view format,
                                             const A&... arguments) const;
};

class BXDebug {
 public:
  // A given value is stored, then OnDebugStateSet is raised with it; no value: nothing.
  static void SetDebug(std::optional<bool> value);
  [[nodiscard]] static bool IsDebug();
  [[nodiscard]] static platform::Signal<bool>& OnDebugStateSet();

  static constexpr BXLevelLog<platform::LogLevel::Info> Log{};
  static constexpr BXLevelLog<platform::LogLevel::Warning> LogWarning{};
  static constexpr BXLevelLog<platform::LogLevel::Error> LogError{};

  static void LogException(const std::exception& exception, const platform::Object* context = nullptr);
  static void LogException(const std::exception_ptr& exception, const platform::Object* context = nullptr);

  static void DrawRay(platform::Vec3 start, platform::Vec3 direction, platform::Vec4 color = platform::Vec4(1.0f));
  // Stops in the debugger when one is attached (a native run has no editor to pause).
  static void Break();
  // Clears the developer console, whatever the switch.
  static void Clear();

 private:
  template <platform::LogLevel>
  friend struct BXLevelLog;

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

template <platform::LogLevel Level>
void BXLevelLog<Level>::operator()(std::string_view message) const {
  BXDebug::Write(Level, nullptr, message, {});
}
template <platform::LogLevel Level>
void BXLevelLog<Level>::operator()(std::string_view message, const platform::Object* context) const {
  BXDebug::Write(Level, context, message, {});
}
template <platform::LogLevel Level>
void BXLevelLog<Level>::operator()(std::string_view format, std::span<const FormatArgument> arguments) const {
  BXDebug::Write(Level, nullptr, format, arguments);
}
template <platform::LogLevel Level>
void BXLevelLog<Level>::operator()(const platform::Object* context, std::string_view format,
                                   std::span<const FormatArgument> arguments) const {
  BXDebug::Write(Level, context, format, arguments);
}
template <platform::LogLevel Level>
template <FormatArgumentLike... A>
requires(sizeof...(A) > 0) void BXLevelLog<Level>::operator()(std::string_view format, const A&... arguments) const {
  BXDebug::WriteWith(Level, nullptr, format, arguments...);
}
template <platform::LogLevel Level>
template <FormatArgumentLike... A>
requires(sizeof...(A) > 0) void BXLevelLog<Level>::operator()(const platform::Object* context, std::string_view format,
                                                              const A&... arguments) const {
  BXDebug::WriteWith(Level, context, format, arguments...);
}

}  // namespace brevix
