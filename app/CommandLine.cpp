/*
 * Turns the arguments into a CommandLine in one pass from left to right, where an option either
 * sets a flag or takes the argument after it as its value. Counts go through ParsePositive, and
 * the two sides of --size through ParseWindowSide on top of it. Options are checked one by one:
 * rules that join two of them, such as --screenshot needing --frames, are left to the caller. When
 * an option is repeated, the last one wins.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>

namespace app {

namespace {
std::int64_t ParsePositive(std::string_view option, std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "12x" parses as 12 but ends at the x, so the end check
  // refuses it. Empty text and numbers too large for 64 bits come back as errors, and zero and
  // negatives fail the last test.
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) {
    throw std::invalid_argument(std::string(option) + " needs a positive whole number, got \"" + std::string(text) +
                                "\"");
  }
  return value;
}

// Far above any screen, far below where a pixel count stops fitting an int.
constexpr std::int64_t kMaxWindowSide = 16384;

// Takes the whole size as well as the one side, so that the message for a side over the limit can
// quote what the user typed.
int ParseWindowSide(std::string_view size, std::string_view side) {
  const std::int64_t value = ParsePositive("--size", side);
  if (value > kMaxWindowSide) {
    throw std::invalid_argument("--size needs a width and a height from 1 to " + std::to_string(kMaxWindowSide) +
                                ", got \"" + std::string(size) + "\"");
  }
  // The value is between 1 and 16384 here, so the narrowing loses nothing.
  return static_cast<int>(value);
}
}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> arguments) {
  CommandLine line;
  // Argument 0 is the program's own name, so options start at 1.
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view option = arguments[i];
    // Moves i on to the value, so the loop's own step then passes over it. A second call for the
    // same option would take the next option as a value.
    auto value = [&]() -> std::string_view {
      if (i + 1 >= arguments.size()) throw std::invalid_argument(std::string(option) + " needs a value");
      return arguments[++i];
    };
    if (option == "--headless") {
      line.headless = true;
    } else if (option == "--frames") {
      line.frames = ParsePositive(option, value());
    } else if (option == "--data-dir") {
      line.dataDir = std::filesystem::path(value());
    } else if (option == "--screenshot") {
      line.screenshot = std::filesystem::path(value());
    } else if (option == "--screenshot-at-milestones") {
      line.milestoneShots = std::filesystem::path(value());
    } else if (option == "--input") {
      line.input = std::filesystem::path(value());
    } else if (option == "--autoplay") {
      // The count is optional: a following option or the end leaves it at one.
      const bool counted = i + 1 < arguments.size() && std::string_view(arguments[i + 1]).substr(0, 2) != "--";
      // "--autoplay 3 --headless" takes the 3 and moves past it; "--autoplay --headless" means 1
      // and leaves --headless for the next turn of the loop.
      line.autoplay = counted ? ParsePositive(option, arguments[++i]) : 1;
    } else if (option == "--assets") {
      line.assets = std::filesystem::path(value());
    } else if (option == "--size") {
      const std::string_view size = value();
      const auto x = size.find('x');
      if (x == std::string_view::npos)
        throw std::invalid_argument("--size needs WIDTHxHEIGHT, got \"" + std::string(size) + "\"");
      // "540x960" splits at index 3 into "540" and "960". A missing side or a second x is refused
      // when the side is parsed.
      line.width = ParseWindowSide(size, size.substr(0, x));
      line.height = ParseWindowSide(size, size.substr(x + 1));
    } else if (option == "--help" || option == "-h") {
      line.help = true;
    } else {
      throw std::invalid_argument("Unknown option \"" + std::string(option) + "\"");
    }
  }
  return line;
}

std::string Usage() {
  return "Usage: timberstone [--headless] [--frames N] [--data-dir DIR] [--screenshot FILE] "
         "[--screenshot-at-milestones DIR] [--size WxH] [--input FILE] [--autoplay [N]] [--assets DIR]\n"
         "  --headless         run without a window\n"
         "  --frames N         stop after N frames\n"
         "  --data-dir DIR     keep user data in DIR\n"
         "  --screenshot FILE  with --frames, write the window to a PNG after the last frame\n"
         "  --screenshot-at-milestones DIR\n"
         "                     write the window to DIR/<milestone>.png the first time the run\n"
         "                     gets there: first-wood, seller-built, lift-ridden, portal-reached\n"
         "  --size WxH         window size in pixels (default 540x960)\n"
         "  --input FILE       play the pointer and joystick steps of a script (headless without\n"
         "                     --frames: stop when it ends)\n"
         "  --autoplay [N]     let the player bot play level 1 through N times (default 1), print\n"
         "                     the frames each took and stop; fails when it is stuck or --frames\n"
         "                     runs out first\n"
         "  --assets DIR       read the game's assets from DIR (default: assets beside the\n"
         "                     program, or share/timberstone/assets where it is installed)\n";
}

}  // namespace app
