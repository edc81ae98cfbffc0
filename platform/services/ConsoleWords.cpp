/*
 * Splits a console line in one pass, tracking whether a word has begun and whether a quote is
 * open.
 */
#include "platform/services/ConsoleWords.h"

namespace platform {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

std::vector<std::string> SplitConsoleLine(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  // Kept apart from the word's text so that "" still yields an empty word.
  bool inWord = false;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      // A backslash that ends the line has nothing to escape and is kept as itself.
      if (c == '\\' && i + 1 < line.size()) {
        word += line[++i];
      } else if (c == '"') {
        // The word stays open after the quote: ab"c d"e gives one word, abc de.
        quoted = false;
      } else {
        word += c;
      }
    } else if (c == '"') {
      quoted = true;
      inWord = true;
    } else if (IsBlank(c)) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

}  // namespace platform
