/*
 * Keeps the console's commands, output lines and typed history. Execute splits a line into words,
 * records and echoes it, then runs the handler named by the first word; handlers and the log
 * listener write back through Print, which drops the oldest lines beyond the capacity. Clearing
 * removes the output but leaves history and commands alone.
 */
#include "platform/render/DeveloperConsole.h"

#include <exception>
#include <utility>

namespace platform {

// A capacity of 0 becomes 1, so the newest line is always kept. The two handlers hold `this`, so
// the object must stay at its address.
DeveloperConsole::DeveloperConsole(std::size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {
  AddCommand("help", "lists the commands", [this](Arguments) {
    for (const auto& [name, command] : commands_) Print(name + " - " + command.description);
  });
  AddCommand("clear", "empties the console", [this](Arguments) { Clear(); });
}

DeveloperConsole& DeveloperConsole::Shared() {
  // The initialiser runs once, on the first call, so the log gets a single listener and a single
  // clear handler.
  static DeveloperConsole& console = []() -> DeveloperConsole& {
    // Never destroyed: the log may still call it while other statics go away.
    static auto* shared = new DeveloperConsole();
    Log::AddListener([](const LogEntry& entry) {
      shared->Print(entry.context.empty() ? entry.message : entry.message + " (" + entry.context + ")", entry.level);
    });
    Log::SetClearHandler([] { shared->Clear(); });
    return *shared;
  }();
  return console;
}

void DeveloperConsole::AddCommand(std::string name, std::string description, Handler handler) {
  commands_.insert_or_assign(std::move(name), Command{std::move(description), std::move(handler)});
}

bool DeveloperConsole::RemoveCommand(std::string_view name) {
  const auto found = commands_.find(name);
  if (found == commands_.end()) return false;
  commands_.erase(found);
  return true;
}

bool DeveloperConsole::HasCommand(std::string_view name) const { return commands_.find(name) != commands_.end(); }

std::vector<std::string> DeveloperConsole::SplitArguments(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
      // Set by the quote itself, so that "" yields an empty argument. Quotes may also sit inside a
      // word: a"b c"d becomes the one word ab cd.
      inWord = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inWord) words.push_back(std::exchange(word, {}));
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  // Ends the last word, including one whose closing quote is absent, which runs to the end of the
  // line.
  if (inWord) words.push_back(std::move(word));
  return words;
}

bool DeveloperConsole::Execute(std::string_view line) {
  const std::vector<std::string> words = SplitArguments(line);
  if (words.empty()) return false;
  const std::string typed(line);
  // Recorded before the lookup, so mistyped commands can be recalled too; blank lines have already
  // returned.
  if (history_.empty() || history_.back() != typed) history_.push_back(typed);
  Print("> " + typed);
  const auto found = commands_.find(words.front());
  if (found == commands_.end()) {
    Print("Unknown command: " + words.front(), LogLevel::Warning);
    return false;
  }
  // A copy, so that a handler may replace or remove its own command.
  const Handler handler = found->second.handler;
  try {
    // The span points into `words`, so a handler that needs its arguments later must copy them.
    handler(Arguments(words).subspan(1));
  } catch (const std::exception& error) {
    Print(error.what(), LogLevel::Error);
  }
  // True means that a command was found, even if its handler threw.
  return true;
}

void DeveloperConsole::Print(std::string_view text, LogLevel level) {
  lines_.push_back({level, std::string(text)});
  while (lines_.size() > capacity_) lines_.pop_front();
}

}  // namespace platform
