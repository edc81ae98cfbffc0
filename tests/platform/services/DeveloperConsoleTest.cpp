/*
 * Exercises the developer console: registering commands, running typed lines, keeping entries and
 * history, and splitting a line into words. A command stays registered for as long as its
 * registration object lives, so the tests hold on to what registration returns and drop it on
 * purpose to see the command go. Several cases concern lifetime, where a registration outlives its
 * console or is destroyed by its own handler. The console also shows what goes through the log,
 * and clearing the log empties it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "platform/services/ConsoleWords.h"
#include "platform/services/DeveloperConsole.h"

namespace platform {
namespace {

using testing::LogCapture;
using Words = std::vector<std::string>;

class DeveloperConsoleTest : public ::testing::Test {
 protected:
  LogCapture log;
  // Small limits, six entries and three history lines, so that a handful of calls is enough to
  // overflow them.
  DeveloperConsole console{6, 3};
  std::vector<Words> calls;

  // The caller must keep the returned registration, because the command is removed once it is
  // destroyed. The arguments arrive as a span that does not own them, so the handler copies them.
  DeveloperConsole::Registration Recording(std::string name) {
    return console.RegisterCommand(std::move(name), "records its arguments", [this](std::span<const std::string> args) {
      calls.emplace_back(args.begin(), args.end());
    });
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const ConsoleEntry& entry : console.Entries()) texts.push_back(entry.text);
    return texts;
  }
};

TEST_F(DeveloperConsoleTest, RunsACommandWithItsArguments) {
  auto enable = Recording("EnableDebugView");
  auto give = Recording("GiveResource");
  EXPECT_EQ(console.Execute("EnableDebugView"), CommandOutcome::Ran);
  // Spaces around the line are ignored and the quotes are stripped, which leaves two arguments.
  EXPECT_EQ(console.Execute(R"(  GiveResource "Resource/Wood" 12  )"), CommandOutcome::Ran);
  EXPECT_EQ(calls, (std::vector<Words>{{}, {"Resource/Wood", "12"}}));
}

TEST_F(DeveloperConsoleTest, NamesMatchWithoutRegardToCase) {
  auto disable = Recording("DisableDebugView");
  EXPECT_TRUE(console.HasCommand("disabledebugview"));
  EXPECT_EQ(console.Execute("DISABLEDEBUGVIEW"), CommandOutcome::Ran);
  // Differs from the registered name only in its first letter, so it counts as a duplicate and is
  // refused.
  EXPECT_THROW((void)Recording("disableDebugView"), std::logic_error);
  ASSERT_EQ(console.Commands().size(), 1u);
  EXPECT_EQ(console.Commands()[0].name, "DisableDebugView") << "listed as registered";
}

TEST_F(DeveloperConsoleTest, UnknownAndEmptyLines) {
  EXPECT_EQ(console.Execute("   "), CommandOutcome::Empty);
  // A blank line is not remembered, whereas the unknown command below is.
  EXPECT_TRUE(console.History().empty());
  EXPECT_EQ(console.Execute("Teleport 1 2"), CommandOutcome::UnknownCommand);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"> Teleport 1 2", "Unknown command: Teleport"}));
  EXPECT_EQ(console.History(), (std::vector<std::string>{"Teleport 1 2"}));
}

TEST_F(DeveloperConsoleTest, AFailingCommandIsReportedAndTheConsoleGoesOn) {
  // The exception must be caught within Execute and turned into an outcome, so it does not reach
  // the caller.
  auto failing = console.RegisterCommand(
      "Fail", "", [](std::span<const std::string>) { throw std::runtime_error("no level loaded"); });
  auto fine = Recording("Fine");
  EXPECT_EQ(console.Execute("Fail"), CommandOutcome::Failed);
  EXPECT_TRUE(log.Mentions("Console command Fail failed: no level loaded"));
  EXPECT_EQ(console.Execute("Fine"), CommandOutcome::Ran);
}

TEST_F(DeveloperConsoleTest, DroppingTheRegistrationUnregistersTheCommand) {
  {
    auto scoped = Recording("EnableDebugView");
    EXPECT_TRUE(console.HasCommand("EnableDebugView"));
    // The moved-from object is destroyed along with this one at the end of the block, and the name
    // must be gone after that.
    DeveloperConsole::Registration moved = std::move(scoped);
    EXPECT_TRUE(console.HasCommand("EnableDebugView")) << "a move keeps it registered";
  }
  EXPECT_FALSE(console.HasCommand("EnableDebugView"));
  EXPECT_EQ(console.Execute("EnableDebugView"), CommandOutcome::UnknownCommand);

  // An old registration never removes a newer command of the same name.
  auto first = Recording("Spawn");
  first.Reset();
  auto second = Recording("Spawn");
  // The second reset of the same registration comes when the name belongs to another one, so
  // removing by name alone would delete the wrong command.
  first.Reset();
  EXPECT_TRUE(console.HasCommand("Spawn"));
}

TEST_F(DeveloperConsoleTest, ACommandMayUnregisterItselfWhileRunning) {
  // Wrapped in an optional so that the handler can destroy the registration that owns it.
  std::optional<DeveloperConsole::Registration> once;
  int runs = 0;
  once = console.RegisterCommand("Once", "", [&](std::span<const std::string>) {
    ++runs;
    // The handler is still running when its command is removed, so the console must keep the
    // callable alive until it returns.
    once.reset();
  });
  EXPECT_EQ(console.Execute("Once"), CommandOutcome::Ran);
  EXPECT_EQ(console.Execute("Once"), CommandOutcome::UnknownCommand);
  EXPECT_EQ(runs, 1);
}

TEST_F(DeveloperConsoleTest, ARegistrationMayOutliveItsConsole) {
  std::optional<DeveloperConsole> shortLived(std::in_place);
  DeveloperConsole::Registration registration =
      shortLived->RegisterCommand("Late", "", [](std::span<const std::string>) {});
  shortLived.reset();
  // A new console in the same place must not be reached through the old registration.
  shortLived.emplace();
  DeveloperConsole::Registration current = shortLived->RegisterCommand("Late", "", [](std::span<const std::string>) {});
  EXPECT_NO_THROW(registration.Reset());
  EXPECT_TRUE(shortLived->HasCommand("Late"));
}

TEST_F(DeveloperConsoleTest, NamesAreOneWordAndHandlersAreRequired) {
  // The refused names are an empty one and ones with a space, a quote or a tab, characters with a
  // meaning of their own when a line is split.
  for (const char* name : {"", "Two words", "Quote\"d", "Tab\there"}) {
    EXPECT_THROW((void)Recording(name), std::invalid_argument) << name;
  }
  EXPECT_THROW((void)console.RegisterCommand("Empty", "", nullptr), std::invalid_argument);
}

TEST_F(DeveloperConsoleTest, ShowsTheLogBoundedAndLogClearEmptiesIt) {
  Log::Info("first");
  Log::Warning("second");
  ASSERT_EQ(console.Entries().size(), 2u);
  EXPECT_EQ(console.Entries()[1].level, LogLevel::Warning);
  for (int i = 0; i < 10; ++i) Log::Info("line " + std::to_string(i));
  const auto texts = Texts();
  EXPECT_EQ(texts.size(), 6u) << "the oldest entries go";
  EXPECT_EQ(texts.back(), "line 9");

  Log::Clear();
  EXPECT_TRUE(console.Entries().empty());
}

TEST_F(DeveloperConsoleTest, HistoryKeepsTheLastLinesWithoutRepeats) {
  auto run = Recording("Run");
  for (const char* line : {"Run 1", "Run 1", "Run 2", "Run 3", "Run 4", "Run 4"}) console.Execute(line);
  // The neighbouring repeats of "Run 1" and "Run 4" collapse, which leaves four lines; the limit
  // of three then drops "Run 1".
  EXPECT_EQ(console.History(), (std::vector<std::string>{"Run 2", "Run 3", "Run 4"}));
}

TEST(DeveloperConsoleLifetimeTest, LogClearReachesOnlyALiveConsole) {
  LogCapture log;
  { DeveloperConsole gone; }
  // The destroyed console must have withdrawn from the log, or this call would reach freed memory.
  Log::Clear();  // nothing is left pointing at the console that is gone

  DeveloperConsole console;
  Log::Info("shown");
  ASSERT_EQ(console.Entries().size(), 1u);
  Log::Clear();
  EXPECT_TRUE(console.Entries().empty());
}

TEST(ConsoleWordsTest, SplitsWordsQuotesAndEscapes) {
  // An empty pair of quotes still makes a word, an unclosed quote runs to the end of the line, and
  // a quote in the middle of a word continues it, so pre"fix" gives prefix.
  const std::pair<const char*, Words> cases[] = {
      {"", {}},
      {"   ", {}},
      {"EnableDebugView", {"EnableDebugView"}},
      {"  a   b\tc ", {"a", "b", "c"}},
      {R"(Give "Resource/Wood" 12)", {"Give", "Resource/Wood", "12"}},
      {R"(Say "two words")", {"Say", "two words"}},
      {R"(Say "")", {"Say", ""}},
      {R"(Say "a \"quoted\" word")", {"Say", "a \"quoted\" word"}},
      {R"(Say "unclosed rest)", {"Say", "unclosed rest"}},
      {R"(Join pre"fix")", {"Join", "prefix"}},
  };
  for (const auto& [line, words] : cases) EXPECT_EQ(SplitConsoleLine(line), words) << line;
}

}  // namespace
}  // namespace platform
