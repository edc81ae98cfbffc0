/*
 * Drives the developer console through command lines and checks what it runs, prints and
 * remembers. Execute splits a line into a name and arguments, echoes it, records it in the history
 * and calls the handler registered under that name. Most tests use a console of their own; the
 * last one uses the shared console, which is tied to the global log.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/render/DeveloperConsole.h"

namespace platform {
namespace {

TEST(DeveloperConsole, RunsTheNamedCommandWithItsArguments) {
  DeveloperConsole console;
  std::vector<std::string> received;
  console.AddCommand("EnableDebugView", "shows the overlay", [&](DeveloperConsole::Arguments arguments) {
    received.assign(arguments.begin(), arguments.end());
  });
  EXPECT_TRUE(console.Execute("EnableDebugView fast \"two words\""));
  // The command name is not passed on, and quotes join words into one argument without being part
  // of it.
  EXPECT_EQ(received, (std::vector<std::string>{"fast", "two words"}));
  EXPECT_EQ(console.History().back(), "EnableDebugView fast \"two words\"");
  EXPECT_EQ(console.Lines().back().text, "> EnableDebugView fast \"two words\"");
}

TEST(DeveloperConsole, UnknownCommandsAndEmptyLinesRunNothing) {
  DeveloperConsole console;
  EXPECT_FALSE(console.Execute("Nonsense 1 2"));
  EXPECT_EQ(console.Lines().back().level, LogLevel::Warning);
  EXPECT_EQ(console.Lines().back().text, "Unknown command: Nonsense");
  const auto lines = console.Lines().size();
  EXPECT_FALSE(console.Execute("   "));
  EXPECT_EQ(console.Lines().size(), lines);
  // The unknown command was still recorded, while the blank line left neither a line nor a history
  // entry.
  EXPECT_EQ(console.History().size(), 1u);
}

TEST(DeveloperConsole, AHandlerThatThrowsPrintsAnErrorLine) {
  DeveloperConsole console;
  console.AddCommand("Fail", "", [](DeveloperConsole::Arguments) { throw std::runtime_error("it broke"); });
  // The result tells whether the command was found, not whether it succeeded, and the exception
  // does not reach the caller.
  EXPECT_TRUE(console.Execute("Fail"));
  EXPECT_EQ(console.Lines().back().level, LogLevel::Error);
  EXPECT_EQ(console.Lines().back().text, "it broke");
}

TEST(DeveloperConsole, AHandlerMayRemoveItsOwnCommand) {
  DeveloperConsole console;
  int runs = 0;
  console.AddCommand("Once", "", [&](DeveloperConsole::Arguments) {
    ++runs;
    // Removes the entry whose handler is running at this moment, so Execute must not depend on
    // that entry once the call has begun.
    console.RemoveCommand("Once");
  });
  EXPECT_TRUE(console.Execute("Once"));
  EXPECT_FALSE(console.Execute("Once"));
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(console.HasCommand("Once"));
}

TEST(DeveloperConsole, KeepsOnlyTheNewestLinesAndHelpListsCommands) {
  DeveloperConsole console(3);
  for (int i = 0; i < 5; ++i) console.Print("line " + std::to_string(i));
  ASSERT_EQ(console.Lines().size(), 3u);
  EXPECT_EQ(console.Lines().front().text, "line 2");

  DeveloperConsole roomy;
  roomy.AddCommand("Zoom", "zooms", [](DeveloperConsole::Arguments) {});
  roomy.Execute("help");
  bool listed = false;
  for (const auto& line : roomy.Lines()) listed = listed || line.text == "Zoom - zooms";
  EXPECT_TRUE(listed);
  roomy.Execute("clear");
  // Not even the echo of the clear command itself remains.
  EXPECT_TRUE(roomy.Lines().empty());
}

TEST(DeveloperConsole, RepeatedLinesAreKeptOnceInTheHistory) {
  DeveloperConsole console;
  console.Execute("help");
  console.Execute("help");
  console.Execute("clear");
  console.Execute("help");
  // Only a repeat of the line just before it is dropped, so the later "help" counts again after
  // "clear".
  EXPECT_EQ(console.History(), (std::vector<std::string>{"help", "clear", "help"}));
}

TEST(DeveloperConsole, TheSharedConsoleEchoesTheLogAndIsClearedByIt) {
  DeveloperConsole& console = DeveloperConsole::Shared();
  // Turning the echo off does not keep the warning from the console; it is restored at once
  // because the setting is global.
  Log::SetEcho(false);
  Log::Warning("watch out");
  Log::SetEcho(true);
  ASSERT_FALSE(console.Lines().empty());
  EXPECT_EQ(console.Lines().back().text, "watch out");
  EXPECT_EQ(console.Lines().back().level, LogLevel::Warning);
  Log::Clear();
  EXPECT_TRUE(console.Lines().empty());
}

}  // namespace
}  // namespace platform
