#pragma once

#include "platform/core/Random.h"

namespace brevix {

// A component type whose authored value must be completed once before it
// enters the world opts in by declaring, beside the type, a free function
//
//   void Init(CraftResourcePoint& component);
//
// found by argument-dependent lookup. The component wrapper calls it on its
// own authored value, in place, right before adding a copy to the entity.
// A hook that draws random numbers takes the random source as well,
//
//   void Init(AnimateWind& component, platform::Random& random);
//
// and is handed the seeded one of the wrapper's own engine.
template <class T>
concept IEcsInit = requires(T& component) {
  Init(component);
}
|| requires(T& component, platform::Random& random) { Init(component, random); };

namespace detail {
template <IEcsInit T>
void RunEcsInit(T& component, platform::Random& random) {
  if constexpr (requires { Init(component, random); }) {
    Init(component, random);
  } else {
    Init(component);
  }
}
}  // namespace detail

}  // namespace brevix
