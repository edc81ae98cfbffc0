/*
 * Holds the console's commands, typed history and shown entries in one shared state object. Log
 * entries flow in through a listener, and typed lines go through Execute, which splits them,
 * echoes them and calls the matching handler. The log callbacks and the registrations hold weak
 * references to the state, so they do nothing once it is gone. A mutex guards the entries and
 * their counter, but not the commands or history, which belong to the main thread.
 */
#include "platform/services/DeveloperConsole.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "platform/services/ConsoleWords.h"

namespace platform {

namespace {

// Gives the key under which a command is stored and looked up, so "Help" and "HELP" both become
// "help". The unsigned char parameter matters because std::tolower is undefined for negative
// values.
std::string Folded(std::string_view name) {
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return folded;
}

// Rejects what SplitConsoleLine would treat as a separator or a quote, since such a name could not
// be typed as a plain first word.
bool IsValidName(std::string_view name) {
  return !name.empty() && std::none_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isspace(c) != 0 || c == '"' || std::iscntrl(c) != 0;
  });
}

}  // namespace

namespace detail {

struct ConsoleCommand {
  std::uint64_t id = 0;
  std::string name;
  std::string description;
  DeveloperConsole::Handler handler;
};

struct ConsoleState {
  std::size_t capacity = 0;
  std::size_t historyCapacity = 0;

  // By folded name.
  std::map<std::string, ConsoleCommand> commands;
  // Starts at 1 because id 0 marks a Registration that holds no command.
  std::uint64_t nextId = 1;
  std::deque<std::string> history;

  // Entries arrive from the log on any thread.
  mutable std::mutex entriesMutex;
  std::deque<ConsoleEntry> entries;
  std::uint64_t added = 0;

  void Add(LogLevel level, std::string text) {
    std::lock_guard lock(entriesMutex);
    entries.push_back({level, std::move(text)});
    // Counts additions and not the current size: with a capacity of 500, 600 entries leave 500
    // held and a count of 600.
    ++added;
    while (entries.size() > capacity) entries.pop_front();
  }
  void Clear() {
    std::lock_guard lock(entriesMutex);
    // The counter is left alone, so EntriesAdded does not go backwards when the view is emptied.
    entries.clear();
  }
  void Remove(std::uint64_t id) {
    std::erase_if(commands, [id](const auto& entry) { return entry.second.id == id; });
  }
};

}  // namespace detail

std::uint64_t DeveloperConsole::EntriesAdded() const {
  std::lock_guard lock(state_->entriesMutex);
  return state_->added;
}

DeveloperConsole::Registration::Registration(std::weak_ptr<detail::ConsoleState> console, std::uint64_t id)
    : console_(std::move(console)), id_(id) {}

DeveloperConsole::Registration::~Registration() { Reset(); }

// Zeroes the source's id, so destroying the moved-from object cannot unregister the command that
// now belongs to this one.
DeveloperConsole::Registration::Registration(Registration&& other) noexcept
    : console_(std::move(other.console_)), id_(std::exchange(other.id_, 0)) {}

DeveloperConsole::Registration& DeveloperConsole::Registration::operator=(Registration&& other) noexcept {
  if (this != &other) {
    // Unregisters the command held so far; overwriting the id first would leave that command
    // registered with no owner.
    Reset();
    console_ = std::move(other.console_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void DeveloperConsole::Registration::Reset() {
  // The id, not the name: a command re-registered under the same name by someone else stays.
  if (auto console = console_.lock(); console && id_ != 0) console->Remove(id_);
  console_.reset();
  id_ = 0;
}

DeveloperConsole::DeveloperConsole(std::size_t capacity, std::size_t historyCapacity)
    : state_(std::make_shared<detail::ConsoleState>()) {
  // At least one entry is kept, even for a capacity of 0. The history has no such floor, and 0
  // turns it off.
  state_->capacity = std::max<std::size_t>(capacity, 1);
  state_->historyCapacity = historyCapacity;
  // The callbacks capture this and not the console, so they neither keep the state alive nor touch
  // a destroyed console.
  std::weak_ptr<detail::ConsoleState> weak = state_;
  logListener_ = Log::AddListener([weak](const LogEntry& entry) {
    if (auto state = weak.lock()) state->Add(entry.level, entry.message);
  });
  Log::SetClearHandler([weak] {
    if (auto state = weak.lock()) state->Clear();
  });
}

DeveloperConsole::~DeveloperConsole() {
  Log::RemoveListener(logListener_);
  Log::SetClearHandler(nullptr);
}

DeveloperConsole::Registration DeveloperConsole::RegisterCommand(std::string name, std::string description,
                                                                 Handler handler) {
  if (!IsValidName(name)) throw std::invalid_argument("A console command name is one word: \"" + name + "\"");
  if (!handler) throw std::invalid_argument("The console command " + name + " has no handler");
  std::string folded = Folded(name);
  // Compares folded names, so "Help" is refused while "help" exists. The checks come before an id
  // is taken or anything is stored.
  if (state_->commands.contains(folded)) throw std::logic_error("A console command named " + name + " already exists");
  const std::uint64_t id = state_->nextId++;
  state_->commands.emplace(std::move(folded),
                           detail::ConsoleCommand{id, std::move(name), std::move(description), std::move(handler)});
  return Registration(state_, id);
}

bool DeveloperConsole::HasCommand(std::string_view name) const { return state_->commands.contains(Folded(name)); }

std::vector<ConsoleCommandInfo> DeveloperConsole::Commands() const {
  std::vector<ConsoleCommandInfo> commands;
  // The order follows the folded key while the name is shown as registered, so "add" comes before
  // "Zoom".
  for (const auto& [folded, command] : state_->commands) commands.push_back({command.name, command.description});
  return commands;
}

CommandOutcome DeveloperConsole::Execute(std::string_view line) {
  std::vector<std::string> words = SplitConsoleLine(line);
  if (words.empty()) return CommandOutcome::Empty;

  std::string typed(line);
  // Skips a line equal to the one just before: help, help, give 5, help is kept as help, give 5,
  // help.
  if (state_->historyCapacity > 0 && (state_->history.empty() || state_->history.back() != typed)) {
    state_->history.push_back(typed);
    while (state_->history.size() > state_->historyCapacity) state_->history.pop_front();
  }
  // Echoed before the lookup, so an answer or the handler's own output appears below the typed
  // line. Add frees the entries lock on return, so a handler may log or clear the console.
  state_->Add(LogLevel::Info, "> " + typed);

  const auto found = state_->commands.find(Folded(words.front()));
  if (found == state_->commands.end()) {
    state_->Add(LogLevel::Warning, "Unknown command: " + words.front());
    return CommandOutcome::UnknownCommand;
  }
  // A copy: the handler may unregister its own command.
  const Handler handler = found->second.handler;
  try {
    // Drops the command name: for "give Wood 12" the handler receives Wood and 12. The span points
    // into the local words, so a handler must copy arguments it wants to keep.
    handler(std::span<const std::string>(words).subspan(1));
  } catch (const std::exception& error) {
    // Goes through the log and not Add, so other log listeners hear of the failure too. The
    // exception stops here and the caller gets Failed.
    Log::Error("Console command " + words.front() + " failed: " + error.what());
    return CommandOutcome::Failed;
  } catch (...) {
    Log::Error("Console command " + words.front() + " failed");
    return CommandOutcome::Failed;
  }
  return CommandOutcome::Ran;
}

std::vector<std::string> DeveloperConsole::History() const { return {state_->history.begin(), state_->history.end()}; }

std::vector<ConsoleEntry> DeveloperConsole::Entries() const {
  std::lock_guard lock(state_->entriesMutex);
  return {state_->entries.begin(), state_->entries.end()};
}

void DeveloperConsole::Clear() { state_->Clear(); }

}  // namespace platform
