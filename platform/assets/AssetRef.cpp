/*
 * Holds the rule for valid asset keys and the codec that moves a key between Json and a typed
 * reference, using the two function pointers to reach the key inside an untyped object.
 */
#include "platform/assets/AssetRef.h"

#include "platform/assets/LeafCodecs.h"

namespace platform {

bool IsValidAssetKey(std::string_view key) {
  constexpr std::size_t kMaxLength = 1024;
  if (key.empty() || key.size() > kMaxLength) return false;
  std::size_t segmentStart = 0;
  // Runs one step past the end so the last segment is checked too. For "a/", i = 1 accepts "a",
  // then i = 2 finds an empty segment and refuses the key.
  for (std::size_t i = 0; i <= key.size(); ++i) {
    if (i == key.size() || key[i] == '/') {
      const std::string_view segment = key.substr(segmentStart, i - segmentStart);
      if (segment.empty() || segment == "." || segment == "..") return false;
      segmentStart = i + 1;
      continue;
    }
    // Where char is signed, bytes from 0x80 up would be negative and fall below 0x20, refusing
    // non-ASCII names.
    const auto c = static_cast<unsigned char>(key[i]);
    if (c < 0x20 || c == 0x7f) return false;
    switch (c) {
      case '\\':
      case ':':
      case '*':
      case '?':
      case '"':
      case '<':
      case '>':
      case '|': return false;
      default: break;
    }
  }
  return true;
}

namespace detail {

bool RegisterAssetRefCodec(TypeId type, std::string (*read)(const void* ref),
                           void (*write)(void* ref, std::string key)) {
  LeafCodec codec;
  codec.typeName = "asset key";
  codec.read = [write](const Json& in, void* value) {
    if (in.is_null()) {
      write(value, {});
      return;
    }
    if (!in.is_string()) throw ValueError("an asset key string");
    std::string key = in.get<std::string>();
    // An empty string skips the key test because it stands for no asset, the same as null above.
    if (!key.empty() && !IsValidAssetKey(key)) {
      throw ValueError("a valid asset key (a relative path under the assets folder, such as \"templates/Wood.json\")");
    }
    write(value, std::move(key));
  };
  codec.write = [read](const void* value) { return Json(read(value)); };
  return LeafCodecs::Instance().AddIfAbsent(type, std::move(codec));
}

}  // namespace detail

}  // namespace platform
