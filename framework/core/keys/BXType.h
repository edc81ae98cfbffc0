#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <string>

#include "framework/core/keys/BXConstants.h"
#include "framework/core/keys/BXTypeContainer.h"
#include "framework/core/keys/Guid.h"
#include "platform/core/Reflect.h"

namespace brevix {

// Identity key of every named thing (events, tags, scenes, screens...): a
// GUID text id and a display name ("Resource/Wood"). A key made without
// arguments is None (its id is empty); NewId() makes one with a fresh id.
//
// Two comparisons, on purpose: == compares ids only, whatever the key classes;
// Equals(const BXType*) and the keyed tables also require the same key class.
class BXType {
 public:
  virtual ~BXType() = default;

  [[nodiscard]] const std::string& Id() const { return id; }
  [[nodiscard]] const std::string& Name() const { return name; }
  [[nodiscard]] bool IsNone() const { return IsBlank(id); }

  // The object form: null, another key class or another id is unequal.
  [[nodiscard]] virtual bool Equals(const BXType* other) const;
  // The ids are equal.
  [[nodiscard]] bool Equals(const BXType& other) const { return id == other.id; }
  // 0 for a None key, else the hash of the id.
  [[nodiscard]] virtual std::size_t GetHashCode() const;
  [[nodiscard]] virtual std::string ToString() const { return name; }
  // Makes the key None; the name stays.
  virtual void Reset() { id.clear(); }

  // Takes the id and name of an editor entry; returns this key as a T (null when it is not one).
  template <class T>
  T* FromContainer(const BXTypeContainer& container) {
    id = container.Id();
    name = container.Name();
    return dynamic_cast<T*>(this);
  }

  friend bool operator==(const BXType& a, const BXType& b) { return a.id == b.id; }
  // == for keys that may be absent: two absent keys are equal, an absent and a present one are not.
  [[nodiscard]] static bool Same(const BXType* a, const BXType* b);

 protected:
  BXType() = default;
  BXType(std::string id, std::string name) : name(std::move(name)), id(std::move(id)) {}
  BXType(const BXType&) = default;
  BXType(BXType&&) noexcept = default;
  BXType& operator=(const BXType&) = default;
  BXType& operator=(BXType&&) noexcept = default;

 private:
  std::string name;
  std::string id;

  static const platform::Registered registration_;
};

// Base of each concrete key class K: the two constructors and K::NewId().
template <class Self>
class BXKey : public BXType {
 public:
  BXKey() = default;
  BXKey(std::string id, std::string name) : BXType(std::move(id), std::move(name)) {}

  // A key with a fresh random id and the name "None".
  [[nodiscard]] static Self NewId() { return Self(NewGuidText(), std::string(BXConstants::NONE)); }
};

// Hash and equality for tables keyed by keys of several classes.
struct BXTypeHash {
  std::size_t operator()(const BXType& key) const { return key.GetHashCode(); }
};
struct BXTypeEqual {
  bool operator()(const BXType& a, const BXType& b) const { return a.Equals(&b); }
};

}  // namespace brevix

// Every key class hashes by its id, so keys work in unordered containers.
template <class K>
requires std::derived_from<K, brevix::BXType>
struct std::hash<K> {
  std::size_t operator()(const K& key) const { return key.GetHashCode(); }
};
