/*
 * Keeps one log state for the whole process, with its listeners, echo switch, debug rays and clear
 * handler guarded by one mutex. An entry is echoed to stderr under the lock, then handed to a copy
 * of the listeners after the lock is released. Clear follows the same pattern: copy the handler,
 * unlock, then call it.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <utility>

#include "platform/core/Object.h"

namespace platform {

namespace {

struct LogState {
  std::mutex mutex;
  std::map<int, Log::Listener> listeners;
  int nextHandle = 1;
  bool echo = true;
  std::vector<DebugRay> rays;
  std::function<void()> clearHandler;
};

// Built on first use, so static initialisers elsewhere can log before this file's own globals
// would be ready.
LogState& State() {
  static LogState state;
  return state;
}

// Dereferencing inside typeid gives the object's dynamic type. A null context gives an empty
// string, which Write prints without parentheses.
std::string DescribeContext(const Object* context) {
  if (context == nullptr) return {};
  return std::string(typeid(*context).name()) + "#" + std::to_string(context->InstanceId());
}

}  // namespace

std::string_view ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
  LogEntry entry{level, std::string(message), DescribeContext(context)};
  // The copy lets a listener log, or add and remove listeners, without deadlocking on the
  // non-recursive mutex. A listener removed while this entry is being delivered may still receive
  // it.
  std::map<int, Listener> listeners;
  {
    std::lock_guard lock(State().mutex);
    listeners = State().listeners;
    if (State().echo) {
      if (entry.context.empty()) {
        // Printing data() with %s relies on ToString returning views of null-terminated literals.
        std::fprintf(stderr, "[%s] %s\n", ToString(level).data(), entry.message.c_str());
      } else {
        std::fprintf(stderr, "[%s] %s (%s)\n", ToString(level).data(), entry.message.c_str(), entry.context.c_str());
      }
    }
  }
  for (const auto& [handle, listener] : listeners) listener(entry);
}

void Log::Info(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Log::Warning(std::string_view message, const Object* context) { Write(LogLevel::Warning, message, context); }
void Log::Error(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }
void Log::Exception(const std::exception& error, const Object* context) {
  Write(LogLevel::Exception, error.what(), context);
}
// Rethrows to recover the error's type; the pointer must not be null.
void Log::Exception(const std::exception_ptr& error, const Object* context) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Exception(e, context);
  } catch (...) {
    Write(LogLevel::Exception, "unknown exception", context);
  }
}

void Log::DrawRay(glm::vec3 start, glm::vec3 direction, glm::vec4 color) {
  std::lock_guard lock(State().mutex);
  // Nothing takes the rays in a headless run: keep only the newest.
  constexpr std::size_t kMaxRays = 4096;
  auto& rays = State().rays;
  // Drops the older half at once: 4096 rays become 2048, then 2049 with the new one, so the costly
  // shift happens once per 2048 calls.
  if (rays.size() >= kMaxRays) rays.erase(rays.begin(), rays.begin() + kMaxRays / 2);
  rays.push_back({start, direction, color});
}

std::vector<DebugRay> Log::TakeRays() {
  std::lock_guard lock(State().mutex);
  return std::exchange(State().rays, {});
}

void Log::Clear() {
  std::function<void()> handler;
  {
    std::lock_guard lock(State().mutex);
    handler = State().clearHandler;
  }
  if (handler) handler();
}

void Log::SetClearHandler(std::function<void()> handler) {
  std::lock_guard lock(State().mutex);
  State().clearHandler = std::move(handler);
}

int Log::AddListener(Listener listener) {
  std::lock_guard lock(State().mutex);
  // Handles rise from 1 and are not reused; the map's key order therefore calls listeners in the
  // order they were added.
  const int handle = State().nextHandle++;
  State().listeners.emplace(handle, std::move(listener));
  return handle;
}

void Log::RemoveListener(int handle) {
  std::lock_guard lock(State().mutex);
  State().listeners.erase(handle);
}

void Log::SetEcho(bool echo) {
  std::lock_guard lock(State().mutex);
  State().echo = echo;
}

}  // namespace platform
