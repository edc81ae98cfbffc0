#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "framework/entities/BXEntityMappingService.h"
#include "framework/entities/IBXEntitySetup.h"
#include "platform/animation/IAnimationEventReceiver.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Reflect.h"
#include "platform/ecs/ComponentType.h"
#include "platform/ecs/World.h"

namespace game {

template <class Authoring>
platform::Registered RegisterAnimationEventAuthoring(std::string name);

// Turns a named animation event of the object's clips into the one-frame
// component T on an entity: the own entity, or the entity of
// `_sendEventToObject` when that object is set. Every authoring of the object
// hears every event of its animator, so each one picks its own by name. An
// event that arrives while the last one's component is still pending is
// dropped, not queued. Needs a BXEntity on its object.
template <platform::ecs::Component T>
class AnimationEventAuthoring : public platform::Behaviour,
                                public brevix::IBXComponent,
                                public platform::animation::IAnimationEventReceiver {
 public:
  using EventComponent = T;

  std::string eventName;
  platform::ObjRef<platform::GameObject> _sendEventToObject;

  [[nodiscard]] platform::ecs::World* World() const { return world_; }
  [[nodiscard]] platform::ecs::PackedEntity PackedEntity() const { return packedEntity_; }

  void Setup(platform::ecs::World& world, platform::ecs::PackedEntity packedEntity) override {
    world_ = &world;
    packedEntity_ = packedEntity;
  }

  void SendEvent(std::string_view value) override {
    if (value != eventName || world_ == nullptr) return;
    platform::ecs::Entity entity{};
    if (platform::GameObject* target = _sendEventToObject.Get()) {
      if (!brevix::BXEntityMappingService::GetEntity(*target, world_, entity)) return;
    } else {
      const auto own = platform::ecs::Unpack(world_, packedEntity_);
      if (!own) return;
      entity = *own;
    }
    platform::ecs::Pool<T>& pool = world_->GetPool<T>();
    if (!pool.Has(entity)) pool.Add(entity);
  }

 protected:
  explicit AnimationEventAuthoring(std::string defaultEventName) : eventName(std::move(defaultEventName)) {}

 private:
  template <class Authoring>
  friend platform::Registered RegisterAnimationEventAuthoring(std::string name);

  platform::ecs::World* world_ = nullptr;
  platform::ecs::PackedEntity packedEntity_;
};

// Registers the authoring class under `name` over its AnimationEventAuthoring
// base, whose authored fields are "eventName" and "_sendEventToObject".
template <class Authoring>
platform::Registered RegisterAnimationEventAuthoring(std::string name) {
  using Base = AnimationEventAuthoring<typename Authoring::EventComponent>;
  static_assert(std::is_base_of_v<Base, Authoring>,
                "an animation-event authoring derives from AnimationEventAuthoring<T>");
  if (platform::TypeRegistry::Instance().Find<Base>() == nullptr) {
    platform::Reflect<Base>("AnimationEventAuthoring<" + name + ">")
        .template Base<platform::Behaviour>()
        .template Base<brevix::IBXComponent>()
        .Field("eventName", &Base::eventName)
        .Field("_sendEventToObject", &Base::_sendEventToObject)
        .Register();
  }
  return platform::Reflect<Authoring>(std::move(name)).template Base<Base>().Register();
}

}  // namespace game
