/*
 * Escapes text byte by byte for use in a URL, so a multi-byte character becomes several escapes.
 */
#include "framework/core/extensions/UrlEscaping.h"

namespace brevix::BXExtensions {

namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

}  // namespace

std::string MyEscapeURL(std::string_view url) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(url.size() * 3);
  for (char ch : url) {
    // Unsigned, so that bytes from 0x80 up give a table index of 0 to 15: 0xE9 becomes "%E9".
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      escaped.push_back(ch);
    } else {
      escaped.push_back('%');
      escaped.push_back(kHex[c >> 4]);
      escaped.push_back(kHex[c & 0x0F]);
    }
  }
  return escaped;
}

}  // namespace brevix::BXExtensions
