#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/assets/Json.h"
#include "platform/assets/LoadError.h"
#include "platform/core/MathTypes.h"

namespace platform::animation {

// A place in an animator file being read: the value there and its path
// ("states[2].clip"), so every error names the file and the place.
class JsonReader {
 public:
  JsonReader(const std::string& file, const Json& value, std::string path = {})
      : file_(&file), value_(&value), path_(std::move(path)) {}

  [[nodiscard]] const Json& Value() const { return *value_; }
  [[nodiscard]] const std::string& Path() const { return path_; }
  [[nodiscard]] const std::string& File() const { return *file_; }

  // Refuses any key not in the list: a misspelt key is an error, not a default.
  void ExpectObject(std::initializer_list<std::string_view> allowed) const;
  [[nodiscard]] bool Has(std::string_view key) const;
  [[nodiscard]] JsonReader operator[](std::string_view key) const;  // the key must be there
  [[nodiscard]] JsonReader At(std::size_t index) const;
  [[nodiscard]] std::size_t ArraySize() const;  // the value must be an array

  [[nodiscard]] std::string String() const;
  [[nodiscard]] double Number() const;
  [[nodiscard]] bool Bool() const;
  [[nodiscard]] Vec3 Vector3() const;
  // One number n stands for (n, n, n).
  [[nodiscard]] Vec3 Vector3OrNumber() const;

  [[noreturn]] void Fail(const std::string& problem) const;
  [[noreturn]] void Expected(const std::string& what) const;

 private:
  const std::string* file_;
  const Json* value_;
  std::string path_;
};

}  // namespace platform::animation
