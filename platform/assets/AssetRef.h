#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/TypeShape.h"

namespace platform {

// An asset key is the asset's path under the assets folder, with forward
// slashes: "templates/Wood.json". Valid keys are relative, have no empty, "."
// or ".." segments, no backslashes, no control characters and none of : * ? " < > |.
[[nodiscard]] bool IsValidAssetKey(std::string_view key);

namespace detail {
// Gives every AssetRef<Kind> its leaf codec the first time the type is used:
// a key string in files, "" for no asset.
bool RegisterAssetRefCodec(TypeId type, std::string (*read)(const void* ref),
                           void (*write)(void* ref, std::string key));
}  // namespace detail

// A typed reference to an asset by key. `Kind` only tells references apart
// (templates, scenes, sprites, animators, graphs); the key is all it holds.
// A default reference names no asset and fails the valid-key test.
template <class Kind>
class AssetRef {
 public:
  AssetRef() { (void)kCodecRegistered; }
  explicit AssetRef(std::string key) : key_(std::move(key)) { (void)kCodecRegistered; }

  [[nodiscard]] const std::string& Key() const { return key_; }
  [[nodiscard]] bool IsValidKey() const { return IsValidAssetKey(key_); }
  [[nodiscard]] bool IsEmpty() const { return key_.empty(); }

  friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.key_ == b.key_; }

 private:
  static inline const bool kCodecRegistered = detail::RegisterAssetRefCodec(
      TypeOf<AssetRef>(), [](const void* ref) { return static_cast<const AssetRef*>(ref)->key_; },
      [](void* ref, std::string key) { static_cast<AssetRef*>(ref)->key_ = std::move(key); });

  std::string key_;
};

// Kinds of the references the asset store resolves itself.
struct TemplateAsset {};
struct SceneAsset {};

// A scene-object template file: one root object with its children.
using TemplateRef = AssetRef<TemplateAsset>;
// A scene file, loaded additively as a platform::Scene whose path is the key.
using SceneRef = AssetRef<SceneAsset>;

}  // namespace platform

template <class Kind>
struct std::hash<platform::AssetRef<Kind>> {
  std::size_t operator()(const platform::AssetRef<Kind>& ref) const noexcept {
    return std::hash<std::string>{}(ref.Key());
  }
};
