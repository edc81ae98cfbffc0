#pragma once

#include <string>
#include <utility>

#include "framework/entities/IBXEntitySetup.h"
#include "framework/entities/IEcsInit.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ecs/ComponentType.h"
#include "platform/ecs/World.h"

namespace brevix {

template <class Wrapper>
platform::Registered RegisterComponentWrapper(std::string componentName);

// A scene behaviour holding an authored value of component type T; when the
// object's BXEntity makes the entity, it completes the value once (when T is
// IEcsInit, with its own engine's random source) and adds a copy to the entity. It needs a BXEntity on its object.
// Each component type gets one wrapper subclass `TWrapper` (registered as "_T"), declared with
// BX_COMPONENT_WRAPPER (BXComponentWrapper.h) or by hand with
// RegisterComponentWrapper when it needs more.
template <platform::ecs::Component T>
class BXComponent : public platform::Behaviour, public IBXComponent {
 public:
  using ComponentType = T;

  [[nodiscard]] const T& Value() const { return _value; }
  [[nodiscard]] T& Value() { return _value; }
  void SetValue(T value) { _value = std::move(value); }

  // What Setup received; null and the zero handle before.
  [[nodiscard]] platform::ecs::World* World() const { return _world; }
  [[nodiscard]] platform::ecs::PackedEntity PackedEntity() const { return _packedEntity; }

  // Keeps the world and the handle even when the handle is dead; adds nothing then.
  void Setup(platform::ecs::World& world, platform::ecs::PackedEntity packedEntity) override {
    _world = &world;
    _packedEntity = packedEntity;
    const auto entity = platform::ecs::Unpack(&world, packedEntity);
    if (!entity) return;
    if constexpr (IEcsInit<T>) detail::RunEcsInit(_value, GetGameObject().GetEngine().GetRandom());
    world.GetPool<T>().Add(*entity, _value);
  }

 protected:
  BXComponent() = default;

 private:
  template <class Wrapper>
  friend platform::Registered RegisterComponentWrapper(std::string componentName);

  T _value{};
  platform::ecs::World* _world = nullptr;
  platform::ecs::PackedEntity _packedEntity;
};

// Registers the wrapper class as "_<componentName>" over
// "BXComponent<componentName>", whose authored field "value" holds the
// component record. Scene files read the record through the component type's
// own registration as a plain record: register it too, even when it has no
// fields, or files cannot give it a value.
template <class Wrapper>
platform::Registered RegisterComponentWrapper(std::string componentName) {
  using Component = typename Wrapper::ComponentType;
  using Base = BXComponent<Component>;
  static_assert(std::is_base_of_v<Base, Wrapper>, "a component wrapper derives from BXComponent<T>");
  if (platform::TypeRegistry::Instance().Find<Base>() == nullptr) {
    platform::Reflect<Base>("BXComponent<" + componentName + ">")
        .template Base<platform::Behaviour>()
        .template Base<IBXComponent>()
        .Field("value", &Base::_value)
        .Register();
  }
  return platform::Reflect<Wrapper>("_" + componentName).template Base<Base>().Register();
}

}  // namespace brevix
