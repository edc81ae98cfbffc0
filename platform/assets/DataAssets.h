#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/assets/AssetRef.h"
#include "platform/core/Object.h"

namespace platform {

struct DataAsset {};
// A data asset file (a database, a version record): one object of a registered
// class with its authored fields.
using DataRef = AssetRef<DataAsset>;

// Reads data asset files:
//
//   {"version": 1, "class": "CraftResourcesDatabase", "fields": {<authored fields>}}
//
// The class must be registered and creatable; `fields` is read as a
// behaviour's fields are (every authored field of the class and its bases,
// keys as {"name", "id"}, records field by field; no object references).
// Each file is read once and the same object handed out after that. Data files
// are small and needed at once by whoever asks, so loads are synchronous.
class DataAssets {
 public:
  explicit DataAssets(std::filesystem::path root) : root_(std::move(root)) {}

  // Throws LoadError naming the file, the place in it and what was expected.
  [[nodiscard]] std::shared_ptr<Object> Load(const DataRef& ref);
  template <class T>
  [[nodiscard]] std::shared_ptr<T> Load(const DataRef& ref) {
    return std::dynamic_pointer_cast<T>(Load(ref));
  }
  [[nodiscard]] bool IsLoaded(const DataRef& ref) const { return loaded_.contains(ref.Key()); }

 private:
  std::filesystem::path root_;
  std::unordered_map<std::string, std::shared_ptr<Object>> loaded_;
};

}  // namespace platform
