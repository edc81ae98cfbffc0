/*
 * Expands composite format text by scanning it once from left to right, copying plain characters
 * and replacing each item with its argument. ReadItem parses an item and returns where scanning
 * goes on, FormatValue turns the argument into text and Aligned pads it. Numbers are handed on to
 * text::FormatNumeric. Malformed text ends in a FormatError, so no partial result is returned.
 */
#include "framework/core/text/Format.h"

#include <cctype>
#include <cstdlib>

#include "framework/core/text/NumberFormat.h"

namespace brevix {

namespace {

// The position is a zero-based byte offset; for most ReadItem errors it is that of the item's
// opening brace.
[[noreturn]] void Fail(std::string_view format, std::size_t position, std::string_view reason) {
  throw FormatError(std::string(reason) + " at position " + std::to_string(position) + " of format text \"" +
                    std::string(format) + "\"");
}

struct FormatItem {
  std::size_t index = 0;
  int alignment = 0;
  // A view into the format text, so an item must not outlive it.
  std::string_view formatString;
};

// Reads "{index[,alignment][:format]}" starting after the opening brace; returns the position after '}'.
std::size_t ReadItem(std::string_view format, std::size_t start, FormatItem& item) {
  // The item {0,-8:F2} gives index 0, alignment -8 and format F2. Spaces are skipped around the
  // index and the alignment, but those after the colon belong to the format.
  std::size_t i = start;
  auto skipSpaces = [&] {
    while (i < format.size() && format[i] == ' ') ++i;
  };
  skipSpaces();
  if (i >= format.size() || !std::isdigit(static_cast<unsigned char>(format[i]))) {
    Fail(format, start - 1, "Format item without an argument index");
  }
  std::size_t index = 0;
  while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
    index = index * 10 + static_cast<std::size_t>(format[i] - '0');
    // Checked at each digit, so the sum cannot overflow however long the number is.
    if (index > 1000000) Fail(format, start - 1, "Argument index too large");
    ++i;
  }
  item.index = index;
  skipSpaces();
  if (i < format.size() && format[i] == ',') {
    ++i;
    skipSpaces();
    bool negative = false;
    if (i < format.size() && format[i] == '-') {
      negative = true;
      ++i;
    }
    if (i >= format.size() || !std::isdigit(static_cast<unsigned char>(format[i]))) {
      Fail(format, start - 1, "Format item with a malformed alignment");
    }
    int width = 0;
    while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
      width = width * 10 + (format[i] - '0');
      if (width > 100000) Fail(format, start - 1, "Alignment too large");
      ++i;
    }
    item.alignment = negative ? -width : width;
    skipSpaces();
  }
  if (i < format.size() && format[i] == ':') {
    const std::size_t formatStart = ++i;
    while (i < format.size() && format[i] != '}') {
      if (format[i] == '{') Fail(format, i, "Unexpected '{' inside a format item");
      ++i;
    }
    item.formatString = format.substr(formatStart, i - formatStart);
  }
  if (i >= format.size() || format[i] != '}') Fail(format, start - 1, "Format item without a closing '}'");
  return i + 1;
}

// Positive alignment pads on the left: 1.50 at 6 gets two leading spaces, at -6 two trailing ones.
// Width counts bytes, and longer text is not cut.
std::string Aligned(std::string text, int alignment) {
  const std::size_t width = static_cast<std::size_t>(std::abs(alignment));
  if (text.size() >= width) return text;
  const std::string padding(width - text.size(), ' ');
  return alignment > 0 ? padding + text : text + padding;
}

}  // namespace

std::string FormatValue(const FormatArgument& value, std::string_view format) {
  const FormatArgument::Value& v = value.Get();
  // Text and flags are written the same way whatever format was given.
  if (const auto* text = std::get_if<std::string>(&v)) return *text;
  if (const auto* flag = std::get_if<bool>(&v)) return *flag ? "True" : "False";
  return text::FormatNumeric(v, format);
}

std::string Format(std::string_view format, std::span<const FormatArgument> arguments) {
  std::string out;
  out.reserve(format.size() + 16);
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if (c == '{') {
      // Tested before an item is read, so {{0}} yields {0} and takes no argument.
      if (i + 1 < format.size() && format[i + 1] == '{') {
        out.push_back('{');
        i += 2;
        continue;
      }
      FormatItem item;
      const std::size_t next = ReadItem(format, i + 1, item);
      if (item.index >= arguments.size()) {
        throw FormatError("Format item {" + std::to_string(item.index) + "} of format text \"" + std::string(format) +
                          "\" has no argument (" + std::to_string(arguments.size()) + " given)");
      }
      // Argument text is appended without another scan, so braces in it stay as they are.
      out += Aligned(FormatValue(arguments[item.index], item.formatString), item.alignment);
      i = next;
    } else if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out.push_back('}');
        i += 2;
        continue;
      }
      Fail(format, i, "Unmatched '}'");
    } else {
      out.push_back(c);
      ++i;
    }
  }
  return out;
}

}  // namespace brevix
