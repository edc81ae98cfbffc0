#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"

namespace platform {

class Collider;
class RigidBody;

enum class ContactPhase { Enter, Stay, Exit };

// Triggers report overlap only; collisions are contacts of two solid colliders.
enum class ContactKind { Trigger, Collision };

// What a collision listener learns of the other side. Held through weak
// references, so a record kept past the step reads none for what was destroyed.
struct Collision {
  ObjRef<Collider> collider;      // the other collider
  ObjRef<RigidBody> rigidBody;    // the other collider's rigid body; none when it is static
  ObjRef<GameObject> gameObject;  // the other collider's object
  ObjRef<Collider> thisCollider;  // the listener's own collider in this contact
};

// Implemented by behaviours that want to hear of the triggers touching a
// collider of their object, or of a collider whose rigid body sits on their object.
class ITriggerListener {
 public:
  virtual ~ITriggerListener() = default;
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
};

class ICollisionListener {
 public:
  virtual ~ICollisionListener() = default;
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

// One contact change as the world's subscribers see it, once per pair.
// `first` is the collider made first (the lower instance id).
struct ContactEvent {
  ContactKind kind;
  ContactPhase phase;
  Collider& first;
  Collider& second;
};

}  // namespace platform
