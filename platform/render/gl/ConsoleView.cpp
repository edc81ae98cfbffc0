/*
 * Draws the console window and serves its input line within one Dear ImGui frame. Draw stores the
 * console it is given, and InputText calls OnInputEvent during that same draw, so the callback
 * reaches the console and the history position through the view passed as user data. Enter runs
 * the typed text and ends a walk through the history.
 */
#include "platform/render/gl/ConsoleView.h"

#include <imgui.h>

#include <cstring>

namespace platform::gl {

namespace {
ImVec4 LevelColor(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return {0.85f, 0.85f, 0.85f, 1.0f};
    case LogLevel::Warning: return {1.0f, 0.85f, 0.3f, 1.0f};
    case LogLevel::Error:
    case LogLevel::Exception: return {1.0f, 0.4f, 0.4f, 1.0f};
  }
  return {1.0f, 1.0f, 1.0f, 1.0f};
}
}  // namespace

int ConsoleView::OnInputEvent(ImGuiInputTextCallbackData* data) {
  auto* view = static_cast<ConsoleView*>(data->UserData);
  if (data->EventFlag != ImGuiInputTextFlags_CallbackHistory || view->console_ == nullptr) return 0;
  const std::vector<std::string> history = view->console_->History();
  if (history.empty()) return 0;
  const int last = static_cast<int>(history.size()) - 1;
  // With three entries, Up from a new line goes to 2, then 1, then 0 and stays there; Down from 2
  // returns to -1.
  if (data->EventKey == ImGuiKey_UpArrow) {
    view->historyIndex_ = view->historyIndex_ < 0 ? last : std::max(view->historyIndex_ - 1, 0);
  } else if (data->EventKey == ImGuiKey_DownArrow && view->historyIndex_ >= 0) {
    view->historyIndex_ = view->historyIndex_ < last ? view->historyIndex_ + 1 : -1;
  }
  // The whole text is replaced, so stepping past the newest entry, where nothing is inserted,
  // leaves an empty line.
  data->DeleteChars(0, data->BufTextLen);
  if (view->historyIndex_ >= 0) data->InsertChars(0, history[static_cast<std::size_t>(view->historyIndex_)].c_str());
  return 0;
}

void ConsoleView::Draw(DeveloperConsole& console) {
  console_ = &console;
  if (!console.IsVisible()) {
    wasOpen_ = false;
    return;
  }
  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
  ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x, io.DisplaySize.y * 0.45f));
  ImGui::SetNextWindowBgAlpha(0.85f);
  ImGui::Begin("Console", nullptr,
               ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse);
  const float inputHeight = ImGui::GetFrameHeightWithSpacing();
  // The negative height leaves one row free below the child for the input line.
  ImGui::BeginChild("lines", ImVec2(0.0f, -inputHeight), false, ImGuiWindowFlags_HorizontalScrollbar);
  for (const ConsoleEntry& line : console.Entries()) {
    ImGui::PushStyleColor(ImGuiCol_Text, LevelColor(line.level));
    ImGui::TextUnformatted(line.text.c_str(), line.text.c_str() + line.text.size());
    ImGui::PopStyleColor();
  }
  // Follow new lines unless the reader has scrolled up.
  if (console.EntriesAdded() != shownLines_ && ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 1.0f) {
    ImGui::SetScrollHereY(1.0f);
  }
  shownLines_ = console.EntriesAdded();
  ImGui::EndChild();

  ImGui::PushItemWidth(-1.0f);
  // The focus goes to the next widget, so this must come before InputText. Asking only on the
  // first open frame leaves the focus free to move afterwards.
  if (!wasOpen_) ImGui::SetKeyboardFocusHere();
  if (ImGui::InputText("##command", input_.data(), input_.size(),
                       ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackHistory, &OnInputEvent,
                       this)) {
    const std::string typed(input_.data());
    input_.fill('\0');
    historyIndex_ = -1;
    if (!typed.empty()) console.Execute(typed);
    // Enter takes the focus off the input; -1 gives it back to the widget just drawn.
    ImGui::SetKeyboardFocusHere(-1);
  }
  ImGui::PopItemWidth();
  ImGui::End();
  wasOpen_ = true;
}

}  // namespace platform::gl
