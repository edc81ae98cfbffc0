#pragma once

#include <cstddef>
#include <string>

namespace brevix {

// One row of a generated key table, read as the key itself (BXTags::Resource_Wood
// where a const BXTag& is wanted, BXTags::Resource_Wood.Name(),
// &BXTags::Resource_Wood for a const BXTag*). The row
// holds only the function that builds its key, in a function-local static,
// the first time it is read: the row is a constant, so nothing runs when the
// library loads and no other static can read a row before its key exists.
template <class Key>
class BXKeyRow {
 public:
  using Build = const Key& (*)();

  constexpr explicit BXKeyRow(Build build) : build_(build) {}

  [[nodiscard]] const Key& Get() const { return build_(); }
  operator const Key&() const { return build_(); }  // NOLINT(google-explicit-constructor)
  // The key's address, as taking the address of a key gives; the row's own
  // address, which nothing needs, stays reachable through std::addressof.
  const Key* operator&() const { return &build_(); }  // NOLINT(google-runtime-operator)

  [[nodiscard]] const std::string& Id() const { return Get().Id(); }
  [[nodiscard]] const std::string& Name() const { return Get().Name(); }
  [[nodiscard]] bool IsNone() const { return Get().IsNone(); }
  [[nodiscard]] std::size_t GetHashCode() const { return Get().GetHashCode(); }
  [[nodiscard]] std::string ToString() const { return Get().ToString(); }

 private:
  Build build_;
};

// What generic code that stores a value should store for T: the key for a
// row, else T itself.
template <class T>
struct BXStoredKey {
  using type = T;
};
template <class Key>
struct BXStoredKey<BXKeyRow<Key>> {
  using type = Key;
};
template <class T>
using BXStoredKeyOf = typename BXStoredKey<T>::type;

}  // namespace brevix
