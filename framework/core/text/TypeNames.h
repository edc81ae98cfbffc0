#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/core/TypeRegistry.h"

namespace brevix {

// A readable name of a C++ type, for error texts: the registered class name
// when there is one, else the demangled name.
[[nodiscard]] std::string DemangledName(const std::type_info& type);

template <class T>
[[nodiscard]] std::string TypeName() {
  if constexpr (std::is_const_v<T>) {
    return "const " + TypeName<std::remove_const_t<T>>();
  } else if constexpr (std::is_pointer_v<T>) {
    return TypeName<std::remove_pointer_t<T>>() + "*";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "string";
  } else {
    if (const platform::ClassInfo* info = platform::TypeRegistry::Instance().Find<T>()) return info->name;
    return DemangledName(typeid(T));
  }
}

}  // namespace brevix
