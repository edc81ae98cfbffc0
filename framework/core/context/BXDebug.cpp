/*
 * Implements the debug log behind one process-wide switch. The level writers end in Write, which
 * tests the switch, formats if there are arguments and passes the text to the platform log.
 * SetDebug changes the switch and tells subscribers, while exceptions, rays and breaks test it on
 * their own.
 */
#include "framework/core/context/BXDebug.h"

#include <csignal>
#include <fstream>
#include <string>

namespace brevix {

namespace {

bool& DebugSwitch() {
  static bool isDebug = true;
  return isDebug;
}

bool DebuggerAttached() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The prefix is 10 characters long, so "TracerPid:" followed by a tab and 0 leaves the tab and
    // 0; stoi skips the tab and gives 0, meaning no tracer.
    if (line.rfind("TracerPid:", 0) == 0) return std::stoi(line.substr(10)) != 0;
  }
  // Also reached when the file cannot be opened, so a system without it counts as having no
  // debugger.
  return false;
}

}  // namespace

void BXDebug::SetDebug(std::optional<bool> value) {
  if (!value) return;
  // Stored before the signal is raised, so a subscriber calling IsDebug sees the new value. The
  // signal is raised even when the value is unchanged.
  DebugSwitch() = *value;
  OnDebugStateSet().Raise(*value);
}

bool BXDebug::IsDebug() { return DebugSwitch(); }

platform::Signal<bool>& BXDebug::OnDebugStateSet() {
  static platform::Signal<bool> signal;
  return signal;
}

void BXDebug::Write(platform::LogLevel level, const platform::Object* context, std::string_view format,
                    std::span<const FormatArgument> arguments) {
  if (!IsDebug()) return;
  // Skipping the formatter lets plain messages contain braces without being read as placeholders.
  if (arguments.empty()) {
    platform::Log::Write(level, format, context);
    return;
  }
  std::string text;
  try {
    text = Format(format, arguments);
  } catch (const FormatError& error) {
    platform::Log::Error(std::string("Log text could not be formatted: ") + error.what(), context);
    // Falls back to the raw format, so a bad placeholder costs the arguments but not the message
    // or its level.
    text = std::string(format);
  }
  platform::Log::Write(level, text, context);
}

void BXDebug::LogException(const std::exception& exception, const platform::Object* context) {
  if (IsDebug()) platform::Log::Exception(exception, context);
}

void BXDebug::LogException(const std::exception_ptr& exception, const platform::Object* context) {
  // An empty exception_ptr carries nothing to report and is ignored.
  if (IsDebug() && exception) platform::Log::Exception(exception, context);
}

void BXDebug::DrawRay(platform::Vec3 start, platform::Vec3 direction, platform::Vec4 color) {
  if (IsDebug()) platform::Log::DrawRay(start, direction, color);
}

void BXDebug::Break() {
  // The debugger test matters because SIGTRAP ends a process by default when nothing handles it.
  if (IsDebug() && DebuggerAttached()) std::raise(SIGTRAP);
}

void BXDebug::Clear() { platform::Log::Clear(); }

}  // namespace brevix
