#pragma once

#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace platform {

class GameObject;
class Transform;
class Engine;

// A component attached to a scene object. The engine calls the hooks below;
// every hook is optional. Order over a frame is documented on Engine.
class Behaviour : public Object {
 public:
  Behaviour() = default;
  ~Behaviour() override = default;

  [[nodiscard]] GameObject& GetGameObject() const { return *owner_; }
  [[nodiscard]] Transform& GetTransform() const;
  [[nodiscard]] bool HasOwner() const { return owner_ != nullptr; }

  [[nodiscard]] bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  [[nodiscard]] bool IsActiveAndEnabled() const;
  [[nodiscard]] bool HasStarted() const { return started_; }
  [[nodiscard]] bool IsCreated() const { return created_; }
  // Destroy was called on the behaviour, or its object's destruction has reached it; freed at the frame's end.
  [[nodiscard]] bool IsDestroyed() const { return destroyed_; }

 protected:
  // The object was created (or first became active): its siblings already exist.
  virtual void OnCreated() {}
  // Once, before the first frame in which the behaviour is active and enabled.
  virtual void OnStarted() {}
  // The behaviour is about to be freed at the end of a frame.
  virtual void OnDestroyed() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // Every fixed step, frame and late frame while active and enabled, after OnStarted.
  virtual void OnFixedUpdate() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }

 private:
  friend class GameObject;
  friend class Engine;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool reportedEnabled_ = false;  // the state OnEnable/OnDisable last told
  bool freed_ = false;            // its OnDestroyed ran; freed in the destruction pass under way

  static const Registered registration_;
};

}  // namespace platform
