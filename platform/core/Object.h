#pragma once

#include <cstdint>
#include <memory>

namespace platform {

// Shared between an object and every weak reference to it; flips to dead when
// the object is destroyed, so a reference can outlive the object safely.
struct ObjectLife {
  bool alive = true;
};

// Root of everything the engine hands out by reference: scene objects,
// behaviours, scenes, and the services and data bound in the container.
// Polymorphic so that reflection and the container can cast across bases.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique for the whole process; never reused.
  [[nodiscard]] std::int32_t InstanceId() const { return instanceId_; }
  [[nodiscard]] bool IsAlive() const { return life_ == nullptr || life_->alive; }
  [[nodiscard]] const std::shared_ptr<ObjectLife>& Life() const;

 protected:
  // Called once when the engine destroys the object; weak references read none from here on.
  void MarkDead();

 private:
  std::int32_t instanceId_;
  mutable std::shared_ptr<ObjectLife> life_;
};

}  // namespace platform
