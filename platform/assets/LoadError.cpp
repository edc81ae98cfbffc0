/*
 * Builds the messages for bad asset data and keeps their parts for callers that want them
 * separately. Expected describes the JSON it found through DescribeJson, and the constructor joins
 * file, path and problem, as in "a.json: fields.x: expected a number, found null". An empty file
 * name shows as "<text>", and an empty path is left out.
 */
#include "platform/assets/LoadError.h"

namespace platform {

namespace {
std::string Compose(const std::string& file, const std::string& path, const std::string& problem) {
  std::string text = file.empty() ? std::string("<text>") : file;
  if (!path.empty()) text += ": " + path;
  return text + ": " + problem;
}

std::string Shorten(std::string text) {
  constexpr std::size_t kLimit = 40;
  if (text.size() > kLimit) text = text.substr(0, kLimit) + "...";
  return text;
}
}  // namespace

// The base class is initialised first, so Compose reads file and path before they are moved into
// the members.
LoadError::LoadError(std::string file, std::string path, std::string problem)
    : std::runtime_error(Compose(file, path, problem)),
      file_(std::move(file)),
      path_(std::move(path)),
      problem_(std::move(problem)) {}

LoadError LoadError::Expected(std::string file, std::string path, const std::string& what, const Json& found) {
  return LoadError(std::move(file), std::move(path), "expected " + what + ", found " + DescribeJson(found));
}

std::string DescribeJson(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    // dump adds quotes and escapes, so line breaks in the string stay off the message. The limit
    // counts them too, and a shortened string loses its closing quote.
    case Json::value_t::string: return "the string " + Shorten(value.dump());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "the number " + value.dump();
    case Json::value_t::array: return "an array of " + std::to_string(value.size());
    case Json::value_t::object: return "an object";
    case Json::value_t::binary:
    case Json::value_t::discarded: break;
  }
  return "an unreadable value";
}

}  // namespace platform
