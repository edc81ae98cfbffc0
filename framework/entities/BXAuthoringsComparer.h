#pragma once

#include <cstddef>
#include <functional>
#include <typeindex>
#include <typeinfo>

#include "framework/entities/IBXEntitySetup.h"

namespace brevix {

// Equality and hash of component behaviours by their run-time class, for sets
// that keep one behaviour of each kind.
struct BXAuthoringsComparer {
  bool operator()(const IBXComponent* a, const IBXComponent* b) const {
    if (a == nullptr || b == nullptr) return a == b;
    return typeid(*a) == typeid(*b);
  }
  std::size_t operator()(const IBXComponent* component) const {
    return component == nullptr ? 0 : std::hash<std::type_index>{}(std::type_index(typeid(*component)));
  }
};

}  // namespace brevix
