#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace platform {

namespace detail {
struct ConsoleState;
}

// A line shown by the console: a log entry, a typed command, or the console's answer to one.
struct ConsoleEntry {
  LogLevel level = LogLevel::Info;
  std::string text;
};

struct ConsoleCommandInfo {
  std::string name;
  std::string description;
};

enum class CommandOutcome {
  Ran,             // the handler ran to its end
  Empty,           // the line held no command
  UnknownCommand,  // no command of that name
  Failed,          // the handler threw; the error was logged
};

// The model of the in-game developer console; the renderer draws it. It shows
// the debug log and takes typed commands, each a name and its arguments.
// Names are matched without regard to case. Log::Clear() empties what it shows.
//
// One console at a time: it installs itself as the log's clear handler.
// Commands are registered and run on the main thread; log entries may arrive
// from any thread.
class DeveloperConsole {
 public:
  using Handler = std::function<void(std::span<const std::string> arguments)>;

  // Keeps a command registered while it lives; dropping it unregisters the command.
  class Registration {
   public:
    Registration() = default;
    ~Registration();
    Registration(Registration&& other) noexcept;
    Registration& operator=(Registration&& other) noexcept;
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

    // Unregisters now (nothing when already done or the console is gone).
    void Reset();

   private:
    friend class DeveloperConsole;
    Registration(std::weak_ptr<detail::ConsoleState> console, std::uint64_t id);
    std::weak_ptr<detail::ConsoleState> console_;
    std::uint64_t id_ = 0;
  };

  // Keeps the last `capacity` entries shown and the last `historyCapacity` typed lines.
  explicit DeveloperConsole(std::size_t capacity = 500, std::size_t historyCapacity = 50);
  ~DeveloperConsole();
  DeveloperConsole(const DeveloperConsole&) = delete;
  DeveloperConsole& operator=(const DeveloperConsole&) = delete;

  // Throws std::invalid_argument for a name that is empty or holds blanks or
  // quotes, and std::logic_error when a command of that name already exists.
  [[nodiscard]] Registration RegisterCommand(std::string name, std::string description, Handler handler);
  [[nodiscard]] bool HasCommand(std::string_view name) const;
  // Sorted by name.
  [[nodiscard]] std::vector<ConsoleCommandInfo> Commands() const;

  // Runs a typed line: echoes it, keeps it in the history, runs the command.
  CommandOutcome Execute(std::string_view line);

  // Typed lines, oldest first, without repeats of the line just before.
  [[nodiscard]] std::vector<std::string> History() const;
  [[nodiscard]] std::vector<ConsoleEntry> Entries() const;
  void Clear();

  [[nodiscard]] bool IsVisible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  void ToggleVisible() { visible_ = !visible_; }
  // Grows by one with every entry added, so a view can tell when to follow new lines.
  [[nodiscard]] std::uint64_t EntriesAdded() const;

 private:
  std::shared_ptr<detail::ConsoleState> state_;
  int logListener_ = 0;
  bool visible_ = false;
};

}  // namespace platform
