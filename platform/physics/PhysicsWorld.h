#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/core/Signal.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactListeners.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Shapes.h"
#include "platform/physics/SpatialGrid.h"

namespace platform {

class Engine;
class RigidBody;

// The physics of one Engine: finds which colliders overlap on every fixed step
// and tells them. Nothing is simulated; bodies go where their transforms put them.
//
// Lifetime: made after its engine and destroyed before it (declare it after
// the engine). At most one per engine, found with Find. Colliders and rigid
// bodies enabled before the world is made join it when it is made, and leave
// it (to join a later one) when it is destroyed.
//
// Every fixed step, through the engine's stages:
//  - Stage::PhysicsSimulation: shapes are brought up to their transforms, the
//    grid finds the candidate pairs, the narrow phase keeps those that overlap
//    (touching counts), and the contacts are compared with the last step's.
//  - Stage::PhysicsCallbacks: Enter for a contact new in this step, Stay for
//    one that was there in the last step too, Exit for one that is gone; in
//    the order of the pairs' instance ids, enters, stays and exits mixed.
//
// Which pairs make contacts:
//  - both colliders active and enabled; their layers collide (SetLayerCollision,
//    all pairs by default); not both on the same rigid body;
//  - at least one of the two has a rigid body (static against static never reports);
//  - a trigger contact when at least one of the two is a trigger, otherwise a
//    collision contact.
//
// Who hears a contact: on each side, every behaviour implementing
// ITriggerListener (trigger contacts) or ICollisionListener (collision
// contacts) on the collider's object, and on its rigid body's object when that
// is another one; disabled listeners and listeners on inactive objects too,
// so that they hear the exits of their own deactivation; not listeners that
// are destroyed, nor any on an object from the moment Destroy is called on it
// (it may be half torn down when its exits come). Then the subscribers of
// TriggerContacts or CollisionContacts, once per pair. What a listener throws
// is reported to the engine and the next listener runs.
//
// Exits without a step: when a collider is disabled, its object deactivated or
// destroyed (when its OnDisable runs, before it is freed), every contact it
// had ends at once with an Exit, delivered right away, or after the events
// already waiting when the callbacks are under way. A contact that ends
// because a rigid body or a layer changed ends at the next step; one whose
// collider turned trigger or solid ends with an Exit of the old kind and an
// Enter of the new kind in the next step.
//
// Listeners may destroy, disable, deactivate, move or create anything; they
// must not destroy the world itself.
//
// Queries (OverlapSphere, OverlapBox, OverlapCapsule) allocate nothing: they
// write at most results.size() colliders into the caller's span and return the
// count; which ones are kept when more overlap follows the grid's order. They
// see objects where they are now, unless PhysicsSettings::autoSyncTransforms
// is off. A negative radius counts as 0, negative half extents as their sizes.
// Queries ignore the layer collision matrix and look only at their mask; a
// collider whose layer is outside 0..31 matches no mask and collides with nothing.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine, PhysicsSettings settings = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of this engine, or none.
  [[nodiscard]] static PhysicsWorld* Find(const Engine& engine);

  [[nodiscard]] Engine& GetEngine() const { return *engine_; }
  [[nodiscard]] const PhysicsSettings& Settings() const { return settings_; }
  void SetQueriesHitTriggers(bool hit) { settings_.queriesHitTriggers = hit; }
  void SetAutoSyncTransforms(bool autoSync) { settings_.autoSyncTransforms = autoSync; }
  void SetBroadPhase(BroadPhase broadPhase);
  void SetCellSize(float cellSize);

  // The layer collision matrix, symmetric.
  void SetLayerCollision(int layerA, int layerB, bool collide);
  [[nodiscard]] bool LayersCollide(int layerA, int layerB) const;

  // The engine calls these on every fixed step; tests and benchmarks may call them directly.
  // SyncTransforms re-derives only the shapes whose transform, layer or
  // collider changed, and keeps the grid when no shape left its cells.
  void SyncTransforms();
  void Simulate();
  void DispatchCallbacks();
  void Step() {
    Simulate();
    DispatchCallbacks();
  }

  std::size_t OverlapSphere(Vec3 center, float radius, std::span<Collider*> results, LayerMask mask = kAllLayers,
                            QueryTriggers triggers = QueryTriggers::UseGlobal);
  std::size_t OverlapBox(Vec3 center, Vec3 halfExtents, std::span<Collider*> results,
                         Quat orientation = Quat(1.0f, 0.0f, 0.0f, 0.0f), LayerMask mask = kAllLayers,
                         QueryTriggers triggers = QueryTriggers::UseGlobal);
  std::size_t OverlapCapsule(Vec3 point0, Vec3 point1, float radius, std::span<Collider*> results,
                             LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
  std::size_t Overlap(const WorldShape& shape, std::span<Collider*> results, LayerMask mask = kAllLayers,
                      QueryTriggers triggers = QueryTriggers::UseGlobal);

  // Subscribers hear every contact change after the listeners of both sides.
  [[nodiscard]] Signal<const ContactEvent&>& TriggerContacts() { return triggerContacts_; }
  [[nodiscard]] Signal<const ContactEvent&>& CollisionContacts() { return collisionContacts_; }

  [[nodiscard]] std::size_t ColliderCount() const { return proxies_.size(); }
  [[nodiscard]] std::size_t ContactCount() const { return contacts_.size(); }
  // Whether the last step found the two in contact (and it has not ended since).
  [[nodiscard]] bool AreInContact(const Collider& a, const Collider& b) const;
  // The rigid body the world counts for the collider: as Collider::AttachedRigidBody.
  [[nodiscard]] RigidBody* BodyOf(const Collider& collider) const;

 private:
  friend class Collider;
  friend class RigidBody;

  struct Proxy {
    Collider* collider = nullptr;
    const Transform* transform = nullptr;
    // What the shape was derived from: see IsCurrent.
    std::uint64_t poseVersion = 0;
    std::uint64_t shapeVersion = 0;
    WorldShape shape;
    RigidBody* body = nullptr;
    // The body was found at this body epoch for an object that was a root
    // then, or on the object itself; see KeepOrResolveBody.
    std::uint64_t bodyEpoch = 0;
    bool bodyWasRoot = false;
    int layer = 0;
    bool trigger = false;
  };
  struct Contact {
    std::uint64_t key = 0;
    Collider* first = nullptr;
    Collider* second = nullptr;
    ContactKind kind = ContactKind::Trigger;
  };
  struct PendingEvent {
    Collider* first = nullptr;  // none once the collider is gone without a goodbye
    Collider* second = nullptr;
    ContactKind kind = ContactKind::Trigger;
    ContactPhase phase = ContactPhase::Enter;
  };

  // Joining and leaving, called by colliders and bodies (members) whether or
  // not a world exists: a member enabled while there is none waits for one.
  template <class Member>
  static void Enlist(Member& member);
  // Leaves on being disabled: a collider's contacts end with exits.
  template <class Member>
  static void Withdraw(Member& member) {
    Leave(member, true);
  }
  // Leaves on being freed without a goodbye: its contacts end unheard.
  template <class Member>
  static void Forget(Member& member) {
    Leave(member, false);
  }
  template <class Member>
  static void Leave(Member& member, bool reportExits);

  void Join(Collider& collider);
  void Join(RigidBody& body);
  void Drop(Collider& collider, bool reportExits);
  void Drop(RigidBody& body, bool reportExits);

  [[nodiscard]] bool IsCurrent(const Proxy& proxy) const;
  void Refresh(Proxy& proxy);
  // Whether anything a proxy is derived from may have changed since the last sync.
  [[nodiscard]] bool SceneChangedSinceSync() const;
  void SyncIfChanged();
  void RebuildGridIfStale();
  [[nodiscard]] RigidBody* ResolveBody(const GameObject& object) const;
  void KeepOrResolveBody(Proxy& proxy);
  void ConsiderPair(std::uint32_t i, std::uint32_t j);
  void CompareContacts();
  void Deliver(const PendingEvent& event);
  void DeliverToSide(const PendingEvent& event, Collider& self, Collider& other);
  template <class Listener, class Call>
  void CallListeners(GameObject& object, Call call);

  Engine* engine_;
  PhysicsSettings settings_;
  std::array<LayerMask, kLayerCount> layerMatrix_;

  std::vector<Proxy> proxies_;
  std::vector<Aabb> bounds_;
  SpatialGrid grid_;
  bool gridStale_ = true;
  // The change counts of the last sync; a sync is due when one has moved on.
  struct SyncStamp {
    std::uint64_t poses = 0;
    std::uint64_t shapes = 0;
    std::uint64_t layers = 0;
    std::uint64_t bodies = 0;
    std::size_t proxies = 0;
    bool operator==(const SyncStamp&) const = default;
  };
  [[nodiscard]] SyncStamp StampNow() const;
  std::optional<SyncStamp> synced_;

  // Every active and enabled body by its object (an object with two bodies has two entries).
  std::unordered_multimap<const GameObject*, RigidBody*> bodies_;
  std::uint64_t bodyEpoch_ = 1;  // counts the changes to bodies_

  std::vector<Contact> contacts_;  // sorted by key
  std::vector<Contact> found_;
  std::vector<PendingEvent> events_;
  bool dispatching_ = false;

  Signal<const ContactEvent&> triggerContacts_;
  Signal<const ContactEvent&> collisionContacts_;
  Subscription simulationStage_;
  Subscription callbackStage_;
};

}  // namespace platform
