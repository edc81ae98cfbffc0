#pragma once

#include <stdexcept>
#include <type_traits>

#include "framework/core/context/BXContextRoot.h"
#include "framework/core/injection/BXContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/ObjRef.h"

// Instantiation of templates with immediate injection from the context root's
// container, so a view made this way runs Init during the call and skips its
// own injection when it starts. A template is given as a pointer or a weak
// reference; a null or destroyed template gives null and injects nothing.
// The component forms inject only the new component; the scene-object forms
// inject every injectable behaviour of the new object and of its active
// descendants.
namespace brevix::BXExtensions {

namespace detail {

template <class R>
struct TemplateTarget {};
template <class T>
struct TemplateTarget<T*> {
  using Type = T;
  static T* Get(T* reference) { return reference; }
};
template <class T>
struct TemplateTarget<platform::ObjRef<T>> {
  using Type = T;
  static T* Get(const platform::ObjRef<T>& reference) { return reference.Get(); }
};

template <class R>
using TargetOf = typename TemplateTarget<std::remove_cvref_t<R>>::Type;

template <class R>
auto* Resolve(const R& reference) {
  return TemplateTarget<std::remove_cvref_t<R>>::Get(reference);
}

inline BXContainer& InjectingContainer() {
  BXContainer* container = BXContextRoot::Container();
  if (container == nullptr) throw std::logic_error("Nothing can be injected before a context root made a container");
  return *container;
}

// The clone of `original` inside `copy`, the clone of the original's object.
template <class T>
T* CloneOf(const T& original, platform::GameObject& copy) {
  std::size_t index = 0;
  for (const auto& behaviour : original.GetGameObject().Behaviours()) {
    if (!behaviour->IsAlive()) continue;
    if (behaviour.get() == &original) break;
    ++index;
  }
  const auto behaviours = copy.Behaviours();
  return index < behaviours.size() ? dynamic_cast<T*>(behaviours[index].get()) : nullptr;
}

template <class T, class Make>
T* InstantiateComponent(T* original, Make make) {
  if (original == nullptr) return nullptr;
  BXContainer& container = InjectingContainer();
  T* made = CloneOf(*original, make(original->GetGameObject()));
  if (made != nullptr) container.Inject(static_cast<platform::Object*>(made));
  return made;
}

}  // namespace detail

// A pointer or weak reference to a behaviour, or to a scene object.
template <class R>
concept ComponentTemplate = std::is_base_of_v<platform::Behaviour, detail::TargetOf<R>>;
template <class R>
concept GameObjectTemplate = std::is_same_v<detail::TargetOf<R>, platform::GameObject>;

// A copy of the component's object with the template's world placement.
template <ComponentTemplate R>
detail::TargetOf<R>* BXInstantiate(const R& template_) {
  return detail::InstantiateComponent(
      detail::Resolve(template_),
      [](const platform::GameObject& original) -> auto& { return platform::Instantiate(original, nullptr, true); });
}

// A copy at `position` with the identity rotation.
template <ComponentTemplate R>
detail::TargetOf<R>* BXInstantiate(const R& template_, platform::Vec3 position) {
  return detail::InstantiateComponent(
      detail::Resolve(template_), [&](const platform::GameObject& original) -> auto& {
        return platform::Instantiate(original, position, platform::IdentityRotation());
      });
}

template <ComponentTemplate R>
detail::TargetOf<R>* BXInstantiate(const R& template_, platform::Vec3 position, platform::Quat rotation) {
  return detail::InstantiateComponent(
      detail::Resolve(template_), [&](const platform::GameObject& original) -> auto& {
        return platform::Instantiate(original, position, rotation);
      });
}

template <ComponentTemplate R>
detail::TargetOf<R>* BXInstantiate(const R& template_, platform::Vec3 position, platform::Quat rotation,
                                   platform::GameObject* parent) {
  return detail::InstantiateComponent(
      detail::Resolve(template_), [&](const platform::GameObject& original) -> auto& {
        return platform::Instantiate(original, position, rotation, parent);
      });
}

// A copy under `parent`, keeping the template's world placement when `instantiateInWorldSpace`.
template <ComponentTemplate R>
detail::TargetOf<R>* BXInstantiate(const R& template_, platform::GameObject* parent, bool instantiateInWorldSpace) {
  return detail::InstantiateComponent(
      detail::Resolve(template_), [&](const platform::GameObject& original) -> auto& {
        return platform::Instantiate(original, parent, instantiateInWorldSpace);
      });
}

// A copy of a scene-object template at `position` and `rotation`.
template <GameObjectTemplate R>
platform::GameObject* BXInstantiate(const R& template_, platform::Vec3 position, platform::Quat rotation) {
  platform::GameObject* original = detail::Resolve(template_);
  if (original == nullptr) return nullptr;
  BXContainer& container = detail::InjectingContainer();
  platform::GameObject& made = platform::Instantiate(*original, position, rotation);
  container.Inject(made, false);
  return &made;
}

// As above; returns the T behaviour of the new object itself (null when it has none).
template <class T, GameObjectTemplate R>
T* BXInstantiate(const R& template_, platform::Vec3 position, platform::Quat rotation) {
  platform::GameObject* made = BXInstantiate(template_, position, rotation);
  return made != nullptr ? made->GetBehaviour<T>() : nullptr;
}

}  // namespace brevix::BXExtensions
