#pragma once

namespace brevix {

// A component type whose authored value must be completed once before it
// enters the world opts in by declaring, beside the type, a free function
//
//   void Init(CraftResourcePoint& component);
//
// found by argument-dependent lookup. The component wrapper calls it on its
// own authored value, in place, right before adding a copy to the entity.
template <class T>
concept IEcsInit = requires(T& component) {
  Init(component);
};

namespace detail {
template <IEcsInit T>
void RunEcsInit(T& component) {
  Init(component);
}
}  // namespace detail

}  // namespace brevix
