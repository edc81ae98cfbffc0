#pragma once

#include <array>

#include "platform/services/DeveloperConsole.h"

struct ImGuiInputTextCallbackData;

namespace platform::gl {

// Draws the developer console with Dear ImGui while it is open: the lines at
// the top of the screen and an input line that runs commands on Enter, with
// the arrow keys walking back through what was typed.
class ConsoleView {
 public:
  // Inside a Dear ImGui frame.
  void Draw(DeveloperConsole& console);

 private:
  static int OnInputEvent(ImGuiInputTextCallbackData* data);

  std::array<char, 512> input_{};
  DeveloperConsole* console_ = nullptr;
  // Position in the history while walking it; -1 while typing a new line.
  int historyIndex_ = -1;
  bool wasOpen_ = false;
  std::uint64_t shownLines_ = 0;
};

}  // namespace platform::gl
