/*
 * Compares and hashes keys by id; the pointer form of Equals also checks the class.
 */
#include "framework/core/keys/BXType.h"

#include <typeinfo>

namespace brevix {

const platform::Registered BXType::registration_ =
    platform::Reflect<BXType>("BXType").Field("name", &BXType::name).Field("id", &BXType::id).Register();

bool BXType::Equals(const BXType* other) const {
  if (other == nullptr) return false;
  if (other == this) return true;
  // A tag and a screen with the same id stop here, though == finds them equal.
  if (typeid(*other) != typeid(*this)) return false;
  return Equals(*other);
}

// An empty id and one of spaces both hash to 0, yet stay unequal because Equals compares the raw
// text.
std::size_t BXType::GetHashCode() const { return IsNone() ? 0 : std::hash<std::string>{}(id); }

bool BXType::Same(const BXType* a, const BXType* b) {
  if (a == b) return true;
  if (a == nullptr || b == nullptr) return false;
  return *a == *b;
}

}  // namespace brevix
