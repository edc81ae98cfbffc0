/*
 * Pairs a JSON value with its file and its path inside it, so that a failed check can say exactly
 * where it happened. Stepping into a member or element gives a new reader with a longer path, and
 * the typed getters check the kind before converting.
 */
#include "platform/animation/JsonReader.h"

#include <algorithm>
#include <cmath>

namespace platform::animation {

namespace {
std::string Join(const std::string& path, std::string_view key) {
  // The root has an empty path, so "length" gets no leading dot, while "tracks[0]" and "path" give
  // "tracks[0].path".
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}
}  // namespace

void JsonReader::Fail(const std::string& problem) const { throw LoadError(*file_, path_, problem); }

void JsonReader::Expected(const std::string& what) const { throw LoadError::Expected(*file_, path_, what, *value_); }

void JsonReader::ExpectObject(std::initializer_list<std::string_view> allowed) const {
  if (!value_->is_object()) Expected("an object");
  for (const auto& [key, value] : value_->items()) {
    // Catches misspelt optional keys, which Has would otherwise report as merely absent.
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
      std::string list;
      for (const std::string_view name : allowed) list += (list.empty() ? "" : ", ") + std::string(name);
      throw LoadError(*file_, Join(path_, key), "unknown key \"" + key + "\"; expected one of " + list);
    }
  }
}

// A key holding null counts as present, so the typed getter then rejects it.
bool JsonReader::Has(std::string_view key) const { return value_->is_object() && value_->contains(key); }

JsonReader JsonReader::operator[](std::string_view key) const {
  if (!value_->is_object()) Expected("an object");
  const auto found = value_->find(key);
  if (found == value_->end()) throw LoadError(*file_, Join(path_, key), "expected a value, there is none");
  return JsonReader(*file_, *found, Join(path_, key));
}

JsonReader JsonReader::At(std::size_t index) const {
  // The index must be below ArraySize(); it is not checked here.
  return JsonReader(*file_, (*value_)[index], path_ + "[" + std::to_string(index) + "]");
}

std::size_t JsonReader::ArraySize() const {
  if (!value_->is_array()) Expected("an array");
  return value_->size();
}

std::string JsonReader::String() const {
  if (!value_->is_string()) Expected("a string");
  return value_->get<std::string>();
}

double JsonReader::Number() const {
  if (!value_->is_number()) Expected("a number");
  const double number = value_->get<double>();
  // NaN compares false with everything and would slip through callers' range checks.
  if (!std::isfinite(number)) Expected("a finite number");
  return number;
}

bool JsonReader::Bool() const {
  if (!value_->is_boolean()) Expected("true or false");
  return value_->get<bool>();
}

Vec3 JsonReader::Vector3() const {
  if (!value_->is_array() || value_->size() != 3) Expected("an array of 3 numbers");
  // Going through At makes an error name the element, such as "value[1]".
  return Vec3(static_cast<float>(At(0).Number()), static_cast<float>(At(1).Number()),
              static_cast<float>(At(2).Number()));
}

Vec3 JsonReader::Vector3OrNumber() const {
  if (value_->is_number()) return Vec3(static_cast<float>(Number()));
  // Repeats Vector3's test so that the message mentions the plain number too.
  if (!value_->is_array() || value_->size() != 3) Expected("a number or an array of 3 numbers");
  return Vector3();
}

}  // namespace platform::animation
