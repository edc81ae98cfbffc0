#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace platform {

// The developer console's model: command handlers by name, the lines it
// shows and what was typed into it. Drawing and typing live in a view that
// reads and calls this, so the model stays free of any window.
class DeveloperConsole {
 public:
  using Arguments = std::span<const std::string>;
  using Handler = std::function<void(Arguments arguments)>;

  struct Line {
    LogLevel level = LogLevel::Info;
    std::string text;
  };

  struct Command {
    std::string description;
    Handler handler;
  };

  // Holds "help" and "clear"; it keeps the last `capacity` lines.
  explicit DeveloperConsole(std::size_t capacity = 500);
  DeveloperConsole(const DeveloperConsole&) = delete;
  DeveloperConsole& operator=(const DeveloperConsole&) = delete;

  // The one the application's window shows; it echoes the engine's log and
  // is cleared by Log::Clear.
  static DeveloperConsole& Shared();

  // Adds or replaces the handler of a command; names are matched exactly.
  void AddCommand(std::string name, std::string description, Handler handler);
  bool RemoveCommand(std::string_view name);
  [[nodiscard]] bool HasCommand(std::string_view name) const;
  [[nodiscard]] const std::map<std::string, Command, std::less<>>& Commands() const { return commands_; }

  // Runs one typed line: the first word names the command, the rest are its
  // arguments (split at spaces; double quotes keep spaces inside one).
  // Returns false when the line names no command. A handler's exception is
  // printed as an error line.
  bool Execute(std::string_view line);

  void Print(std::string_view text, LogLevel level = LogLevel::Info);
  void Clear() { lines_.clear(); }
  [[nodiscard]] const std::deque<Line>& Lines() const { return lines_; }
  // Typed lines, oldest first, without repeats of the line before.
  [[nodiscard]] const std::vector<std::string>& History() const { return history_; }

  [[nodiscard]] bool IsOpen() const { return open_; }
  void SetOpen(bool open) { open_ = open; }
  void Toggle() { open_ = !open_; }

  [[nodiscard]] static std::vector<std::string> SplitArguments(std::string_view line);

 private:
  std::size_t capacity_;
  std::map<std::string, Command, std::less<>> commands_;
  std::deque<Line> lines_;
  std::vector<std::string> history_;
  bool open_ = false;
};

}  // namespace platform
