/*
 * Keeps a proxy for each enabled collider, with its world shape, bounds and nearest rigid body,
 * and turns overlapping pairs into enter, stay and exit events. A registry keyed by engine holds
 * the world, or the members waiting for one. Simulate syncs the proxies, collects pairs in found_,
 * merges them with contacts_ and queues events_, which DispatchCallbacks then delivers and clears.
 * proxies_ and bounds_ run in parallel, and each collider and the grid refer to proxies by index,
 * so a join or leave must update all of them or mark the grid stale. Version counters let steps
 * and queries skip shapes that did not change.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include "platform/core/Engine.h"
#include "platform/physics/Overlap.h"
#include "platform/physics/RigidBody.h"

namespace platform {

namespace {

// Colliders and bodies of an engine that are enabled while it has no world wait here.
struct Enlistment {
  // Set while a world lives; the two lists fill only while it is null.
  PhysicsWorld* world = nullptr;
  std::vector<Collider*> colliders;
  std::vector<RigidBody*> bodies;

  [[nodiscard]] bool IsEmpty() const { return world == nullptr && colliders.empty() && bodies.empty(); }
};

// References to an entry stay good while other engines are added, because an unordered_map does
// not move its elements. The constructor relies on this while members join.
std::unordered_map<const Engine*, Enlistment>& Enlistments() {
  static std::unordered_map<const Engine*, Enlistment> enlistments;
  return enlistments;
}

// Erasing the last trace of an engine keeps a later one at the same address from finding old
// entries.
void DropIfEmpty(const Engine* engine) {
  auto found = Enlistments().find(engine);
  if (found != Enlistments().end() && found->second.IsEmpty()) Enlistments().erase(found);
}

// Callers pass the smaller id first, so a pair has one key: ids 5 and 9 give 5 * 2^32 + 9 =
// 21474836489. The inner casts to 32 bits stop a negative second id from spreading its sign over
// the upper half.
std::uint64_t PairKey(std::int32_t first, std::int32_t second) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(first)) << 32) | static_cast<std::uint32_t>(second);
}

// Clears the flag on every way out, an exception included; a flag left set would make
// DispatchCallbacks return at once from then on.
class DispatchScope {
 public:
  explicit DispatchScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~DispatchScope() { flag_ = false; }
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

// ---- the world of an engine ----

PhysicsWorld::PhysicsWorld(Engine& engine, PhysicsSettings settings)
    : engine_(&engine), settings_(settings), grid_(settings.cellSize) {
  layerMatrix_.fill(kAllLayers);
  Enlistment& enlistment = Enlistments()[&engine];
  // Thrown before the entry is changed, so the world already there keeps working; the destructor
  // does not run for a constructor that throws.
  if (enlistment.world != nullptr) throw std::logic_error("This engine already has a physics world");
  enlistment.world = this;
  const auto bodies = std::exchange(enlistment.bodies, {});
  const auto colliders = std::exchange(enlistment.colliders, {});
  // Bodies go first so that each collider finds its body while joining. The other way round, each
  // body would move bodyEpoch_ on and make the proxies already built stale.
  for (RigidBody* body : bodies) Join(*body);
  for (Collider* collider : colliders) Join(*collider);

  // Both handlers capture this, which stays valid because a world can be neither copied nor moved.
  simulationStage_ = engine.AddStageHandler(Stage::PhysicsSimulation, [this] { Simulate(); });
  callbackStage_ = engine.AddStageHandler(Stage::PhysicsCallbacks, [this] { DispatchCallbacks(); });
}

PhysicsWorld::~PhysicsWorld() {
  Enlistment& enlistment = Enlistments()[engine_];
  // The colliders go back to waiting for a later world. Their enlistedWith_ stays set, so a later
  // Leave still finds them in the list; their contacts end without exits.
  for (Proxy& proxy : proxies_) {
    proxy.collider->world_ = nullptr;
    proxy.collider->proxy_ = -1;
    enlistment.colliders.push_back(proxy.collider);
  }
  for (const auto& [object, body] : bodies_) enlistment.bodies.push_back(body);
  // Must come before DropIfEmpty, which keeps an entry that still names a world.
  enlistment.world = nullptr;
  DropIfEmpty(engine_);
}

PhysicsWorld* PhysicsWorld::Find(const Engine& engine) {
  auto found = Enlistments().find(&engine);
  // An entry may exist just for waiting members, so its world can be null too.
  return found == Enlistments().end() ? nullptr : found->second.world;
}

void PhysicsWorld::SetBroadPhase(BroadPhase broadPhase) {
  settings_.broadPhase = broadPhase;
  // SyncTransforms does not update the grid while all pairs are tested, so switching back needs a
  // full build.
  gridStale_ = true;
}

void PhysicsWorld::SetCellSize(float cellSize) {
  // The grid takes the size first: should it throw, settings_ keeps the old one.
  grid_.SetCellSize(cellSize);
  settings_.cellSize = cellSize;
  gridStale_ = true;
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
  if (!IsValidLayer(layerA) || !IsValidLayer(layerB)) throw std::out_of_range("Layers are numbered 0 to 31");
  // Both rows change together, since LayersCollide reads one. Turning off 3 and 5 clears bit 5 in
  // row 3 and bit 3 in row 5.
  if (collide) {
    layerMatrix_[layerA] |= LayerBit(layerB);
    layerMatrix_[layerB] |= LayerBit(layerA);
  } else {
    layerMatrix_[layerA] &= ~LayerBit(layerB);
    layerMatrix_[layerB] &= ~LayerBit(layerA);
  }
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
  // Only layerA needs the check, as it indexes the array; LayerBit gives an invalid layerB no bit,
  // so the answer is false.
  return IsValidLayer(layerA) && MaskContains(layerMatrix_[layerA], layerB);
}

// ---- joining and leaving ----

namespace {
// Chooses the list at compile time, so that Enlist and Leave are written once for both member
// types.
template <class Member>
std::vector<Member*>& Waiting(Enlistment& enlistment) {
  if constexpr (std::is_same_v<Member, Collider>) {
    return enlistment.colliders;
  } else {
    return enlistment.bodies;
  }
}
}  // namespace

template <class Member>
void PhysicsWorld::Enlist(Member& member) {
  // Makes a second enlistment harmless; without it the member would get two proxies or two waiting
  // entries.
  if (member.enlistedWith_ != nullptr) return;
  Engine& engine = member.GetGameObject().GetEngine();
  member.enlistedWith_ = &engine;
  Enlistment& enlistment = Enlistments()[&engine];
  if (enlistment.world != nullptr) {
    enlistment.world->Join(member);
  } else {
    Waiting<Member>(enlistment).push_back(&member);
  }
}

template <class Member>
void PhysicsWorld::Leave(Member& member, bool reportExits) {
  // Cleared before anything else, so a repeated Leave does nothing and a listener that hears the
  // exits can enable the member again.
  const Engine* engine = std::exchange(member.enlistedWith_, nullptr);
  if (engine == nullptr) return;
  auto found = Enlistments().find(engine);
  if (found == Enlistments().end()) return;
  if (PhysicsWorld* world = found->second.world) {
    // Last, since the exits it tells may run any code.
    world->Drop(member, reportExits);
    return;
  }
  std::erase(Waiting<Member>(found->second), &member);
  DropIfEmpty(engine);
}

// The templates are defined here but called from elsewhere, also through Withdraw and Forget in
// the header, so both member types are instantiated explicitly.
template void PhysicsWorld::Enlist(Collider&);
template void PhysicsWorld::Enlist(RigidBody&);
template void PhysicsWorld::Leave(Collider&, bool);
template void PhysicsWorld::Leave(RigidBody&, bool);

void PhysicsWorld::Join(Collider& collider) {
  collider.world_ = this;
  collider.proxy_ = static_cast<int>(proxies_.size());
  Proxy proxy;
  proxy.collider = &collider;
  proxy.transform = &collider.GetTransform();
  proxies_.push_back(proxy);
  bounds_.emplace_back();
  // Deriving the shape now makes the proxy current from the start, so a later SyncIfChanged may
  // skip the full sync and just rebuild the stale grid.
  Refresh(proxies_.back());
  bounds_.back() = BoundsOf(proxies_.back().shape);
  gridStale_ = true;
}

void PhysicsWorld::Drop(Collider& collider, bool tell) {
  const auto index = static_cast<std::size_t>(collider.proxy_);
  // The last proxy fills the gap, so nothing else shifts: dropping index 1 of 4 moves proxy 3 to
  // slot 1 and tells its collider. The grid still holds the old indices and is marked stale below.
  if (index != proxies_.size() - 1) {
    proxies_[index] = proxies_.back();
    bounds_[index] = bounds_.back();
    proxies_[index].collider->proxy_ = static_cast<int>(index);
  }
  proxies_.pop_back();
  bounds_.pop_back();
  collider.world_ = nullptr;
  collider.proxy_ = -1;
  gridStale_ = true;

  // Taken before exits are added. When events already wait, or are being delivered, the new exits
  // queue behind them instead of overtaking them.
  const bool idle = !dispatching_ && events_.empty();
  const auto involves = [&collider](Collider* a, Collider* b) { return a == &collider || b == &collider; };
  if (tell) {
    for (const Contact& contact : contacts_) {
      if (involves(contact.first, contact.second)) {
        events_.push_back({contact.first, contact.second, contact.kind, ContactPhase::Exit});
      }
    }
  } else {
    for (PendingEvent& event : events_) {
      // Blanked rather than erased, because DispatchCallbacks may be walking events_ by index; it
      // skips an event whose first is null.
      if (involves(event.first, event.second)) event.first = event.second = nullptr;
    }
  }
  // Without this the next step would report a second exit through a pointer to a collider that has
  // left. Erasing keeps the rest sorted by key, as the merge and AreInContact need.
  std::erase_if(contacts_, [&](const Contact& c) { return involves(c.first, c.second); });
  if (tell && idle && !events_.empty()) DispatchCallbacks();
}

void PhysicsWorld::Join(RigidBody& body) {
  bodies_.emplace(&body.GetGameObject(), &body);
  // A new body may be the nearest one for any collider below its object, so every proxy has to
  // look again.
  ++bodyEpoch_;
}

// Leaving ends no contact at once, either way: its colliders count as static from the next step.
void PhysicsWorld::Drop(RigidBody& body, bool /*reportExits*/) {
  // An object can carry several bodies under one key, so the entry is matched by pointer.
  auto [begin, end] = bodies_.equal_range(&body.GetGameObject());
  for (auto it = begin; it != end; ++it) {
    if (it->second == &body) {
      bodies_.erase(it);
      break;
    }
  }
  ++bodyEpoch_;
  // Done at once rather than at the next sync, since the body may be freed before then.
  for (Proxy& proxy : proxies_) {
    if (proxy.body == &body) proxy.body = nullptr;
  }
}

RigidBody* PhysicsWorld::ResolveBody(const GameObject& object) const {
  if (bodies_.empty()) return nullptr;
  // The nearest body up the hierarchy wins, the object's own first. When one object has two, find
  // may give either.
  for (const GameObject* node = &object; node != nullptr; node = node->Parent()) {
    auto found = bodies_.find(node);
    if (found != bodies_.end()) return found->second;
  }
  return nullptr;
}

void PhysicsWorld::KeepOrResolveBody(Proxy& proxy) {
  // While no body came or went, the nearest body stays the same for a collider
  // whose own object carries it, and for one on a root object; any other may
  // have been moved under another parent since, which the engine does not tell.
  const GameObject& object = proxy.collider->GetGameObject();
  const bool root = object.Parent() == nullptr;
  if (proxy.bodyEpoch == bodyEpoch_) {
    const bool ownBody = proxy.body != nullptr && &proxy.body->GetGameObject() == &object;
    // A collider detached from a parent is a root now but was not when its body was found, so
    // bodyWasRoot makes it look again instead of keeping the old parent's body.
    if (ownBody || (root && proxy.bodyWasRoot)) return;
  }
  proxy.body = ResolveBody(object);
  proxy.bodyEpoch = bodyEpoch_;
  proxy.bodyWasRoot = root;
}

// Walks the hierarchy as it is now, while proxy.body may date from the last sync.
RigidBody* PhysicsWorld::BodyOf(const Collider& collider) const { return ResolveBody(collider.GetGameObject()); }

// ---- the step ----

bool PhysicsWorld::IsCurrent(const Proxy& proxy) const {
  // Any one mismatch makes the proxy stale. The layer is compared by value, so setting it and
  // setting it back costs no refresh.
  return proxy.poseVersion == proxy.transform->Version() && proxy.shapeVersion == proxy.collider->shapeVersion_ &&
         proxy.bodyEpoch == bodyEpoch_ && proxy.layer == proxy.collider->GetGameObject().Layer();
}

void PhysicsWorld::Refresh(Proxy& proxy) {
  const GameObject& object = proxy.collider->GetGameObject();
  proxy.shape = proxy.collider->ComputeWorldShape();
  // Read after the shape: deriving it brought the transform up to date.
  proxy.poseVersion = proxy.transform->Version();
  proxy.shapeVersion = proxy.collider->shapeVersion_;
  KeepOrResolveBody(proxy);
  proxy.layer = object.Layer();
  proxy.trigger = proxy.collider->IsTrigger();
}

PhysicsWorld::SyncStamp PhysicsWorld::StampNow() const {
  // The first three counts are shared by all engines, so a change in another scene also starts a
  // sync; that costs a pass over the proxies, which are then found current.
  return {Transform::ChangeCount(), Collider::changeCount_, GameObject::ChangeCount(), bodyEpoch_};
}

bool PhysicsWorld::SceneChangedSinceSync() const { return !synced_ || *synced_ != StampNow(); }

void PhysicsWorld::SyncIfChanged() {
  if (SceneChangedSinceSync()) {
    SyncTransforms();
  } else {
    // Joining, leaving or a new grid setting makes the grid stale without necessarily moving a
    // count.
    RebuildGridIfStale();
  }
}

void PhysicsWorld::SyncTransforms() {
  // Single entries are updated only in a grid that is built and in use; otherwise the rebuild
  // below reads all bounds anyway.
  const bool gridBuilt = !gridStale_ && settings_.broadPhase == BroadPhase::Grid;
  for (std::size_t i = 0; i < proxies_.size(); ++i) {
    Proxy& proxy = proxies_[i];
    if (IsCurrent(proxy)) continue;
    Refresh(proxy);
    bounds_[i] = BoundsOf(proxy.shape);
    // A shape that stays within its cells keeps the grid; one that leaves them has it rebuilt.
    if (gridBuilt && !gridStale_ && !grid_.Update(static_cast<std::uint32_t>(i), bounds_[i])) gridStale_ = true;
  }
  // Stamped after the loop because deriving a shape can bring its transform up to date; an earlier
  // stamp could look outdated at once.
  synced_ = StampNow();
  RebuildGridIfStale();
}

void PhysicsWorld::RebuildGridIfStale() {
  if (!gridStale_) return;
  // When all pairs are tested there is nothing to build and the flag is just cleared;
  // SetBroadPhase sets it again.
  if (settings_.broadPhase == BroadPhase::Grid) grid_.Build(bounds_);
  gridStale_ = false;
}

void PhysicsWorld::ConsiderPair(std::uint32_t i, std::uint32_t j) {
  const Proxy& a = proxies_[i];
  const Proxy& b = proxies_[j];
  if (a.body == b.body) return;  // both static, or parts of one body
  // The layer test is a cheap bit check and spares the exact shape test.
  if (!LayersCollide(a.layer, b.layer) || !Overlaps(a.shape, b.shape)) return;
  const ContactKind kind = a.trigger || b.trigger ? ContactKind::Trigger : ContactKind::Collision;
  Collider* first = a.collider;
  Collider* second = b.collider;
  // Proxy indices shift when colliders leave, but instance ids do not, so ordering by id gives the
  // pair the same key in the next step.
  if (second->InstanceId() < first->InstanceId()) std::swap(first, second);
  found_.push_back({PairKey(first->InstanceId(), second->InstanceId()), first, second, kind});
}

void PhysicsWorld::Simulate() {
  SyncIfChanged();
  found_.clear();
  if (settings_.broadPhase == BroadPhase::Grid) {
    // Each pair has to arrive once: a repeat would put two contacts with one key in found_ and
    // report an extra Enter.
    grid_.ForEachPair([this](std::uint32_t i, std::uint32_t j) { ConsiderPair(i, j); });
  } else {
    const auto count = static_cast<std::uint32_t>(proxies_.size());
    for (std::uint32_t i = 0; i < count; ++i) {
      for (std::uint32_t j = i + 1; j < count; ++j) {
        if (bounds_[i].Overlaps(bounds_[j])) ConsiderPair(i, j);
      }
    }
  }
  // Pairs arrive in grid or proxy order, while the merge in CompareContacts needs both lists
  // sorted by key.
  std::sort(found_.begin(), found_.end(), [](const Contact& a, const Contact& b) { return a.key < b.key; });
  CompareContacts();
}

void PhysicsWorld::CompareContacts() {
  const auto event = [](const Contact& contact, ContactKind kind, ContactPhase phase) {
    return PendingEvent{contact.first, contact.second, kind, phase};
  };
  std::size_t before = 0;
  std::size_t now = 0;
  // Walks two sorted lists side by side and takes the smaller key: old keys 1, 2 and new keys 2, 3
  // give Exit for 1, Stay for 2 and Enter for 3. Events are appended, so two steps without a
  // dispatch between them queue both sets.
  while (before < contacts_.size() || now < found_.size()) {
    // The end checks come before the key comparison, which would otherwise read past a list that
    // has run out.
    if (now == found_.size() || (before < contacts_.size() && contacts_[before].key < found_[now].key)) {
      const Contact& gone = contacts_[before++];
      events_.push_back(event(gone, gone.kind, ContactPhase::Exit));
    } else if (before == contacts_.size() || found_[now].key < contacts_[before].key) {
      const Contact& fresh = found_[now++];
      events_.push_back(event(fresh, fresh.kind, ContactPhase::Enter));
    } else {
      const Contact& old = contacts_[before++];
      const Contact& kept = found_[now++];
      if (old.kind == kept.kind) {
        events_.push_back(event(kept, kept.kind, ContactPhase::Stay));
      } else {
        // A collider turned trigger or solid: the old contact ends, the new one begins.
        events_.push_back(event(old, old.kind, ContactPhase::Exit));
        events_.push_back(event(kept, kept.kind, ContactPhase::Enter));
      }
    }
  }
  // The new contacts become the ones to compare with next time, and found_ gets the old storage to
  // reuse after Simulate clears it.
  contacts_.swap(found_);
}

bool PhysicsWorld::AreInContact(const Collider& a, const Collider& b) const {
  // The same id order as in ConsiderPair, so it does not matter which collider is passed first.
  const std::int32_t low = std::min(a.InstanceId(), b.InstanceId());
  const std::int32_t high = std::max(a.InstanceId(), b.InstanceId());
  const std::uint64_t key = PairKey(low, high);
  auto found = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                                [](const Contact& contact, std::uint64_t k) { return contact.key < k; });
  return found != contacts_.end() && found->key == key;
}

// ---- callbacks ----

void PhysicsWorld::DispatchCallbacks() {
  if (dispatching_) return;  // the loop below already delivers what is added meanwhile
  const DispatchScope scope(dispatching_);
  // Index loop: delivering may append exits.
  for (std::size_t i = 0; i < events_.size(); ++i) {
    // Copied, because a listener may cause exits to be appended and so move the vector's storage.
    const PendingEvent event = events_[i];
    if (event.first != nullptr) Deliver(event);
  }
  events_.clear();
}

void PhysicsWorld::Deliver(const PendingEvent& event) {
  DeliverToSide(event, *event.first, *event.second);
  DeliverToSide(event, *event.second, *event.first);
  const ContactEvent contact{event.kind, event.phase, *event.first, *event.second};
  Signal<const ContactEvent&>& signal = event.kind == ContactKind::Trigger ? triggerContacts_ : collisionContacts_;
  // CallListeners catches what each listener throws; this catch does the same for subscribers, so
  // the events still queued are delivered.
  try {
    signal.Raise(contact);
  } catch (...) {
    engine_->ReportError(std::current_exception());
  }
}

template <class Listener, class Call>
void PhysicsWorld::CallListeners(GameObject& object, Call call) {
  if (object.IsDestroying()) return;
  // Index loop over a fresh view each time: a listener may add behaviours.
  for (std::size_t i = 0; i < object.Behaviours().size(); ++i) {
    Behaviour* behaviour = object.Behaviours()[i].get();
    // Checked anew for each behaviour, since an earlier listener in this loop may have destroyed
    // it.
    if (behaviour->IsDestroyed()) continue;
    // Listeners are found by type at delivery, so a behaviour need only implement the interface
    // and registers nowhere.
    auto* listener = dynamic_cast<Listener*>(behaviour);
    if (listener == nullptr) continue;
    try {
      call(*listener);
    } catch (...) {
      engine_->ReportError(std::current_exception(), behaviour);
    }
  }
}

void PhysicsWorld::DeliverToSide(const PendingEvent& event, Collider& self, Collider& other) {
  GameObject& own = self.GetGameObject();
  // Looked up at delivery, not taken from the proxy, because earlier listeners may have changed
  // the bodies or parents.
  RigidBody* body = ResolveBody(own);
  // Stays null when the body sits on the collider's own object, whose listeners would otherwise
  // hear the event twice.
  GameObject* bodyObject = body != nullptr && &body->GetGameObject() != &own ? &body->GetGameObject() : nullptr;

  if (event.kind == ContactKind::Trigger) {
    const auto tell = [&](ITriggerListener& listener) {
      switch (event.phase) {
        case ContactPhase::Enter: listener.OnTriggerEnter(other); break;
        case ContactPhase::Stay: listener.OnTriggerStay(other); break;
        case ContactPhase::Exit: listener.OnTriggerExit(other); break;
      }
    };
    CallListeners<ITriggerListener>(own, tell);
    if (bodyObject != nullptr) CallListeners<ITriggerListener>(*bodyObject, tell);
    return;
  }

  // Made for the first listener only: its references cost an allocation the first time an object is referred to.
  std::optional<Collision> collision;
  // Fills the Collision on the first call and reuses it for later listeners on both objects, so an
  // event nobody listens to costs nothing here.
  const auto tell = [&](ICollisionListener& listener) {
    if (!collision) {
      collision.emplace();
      collision->collider = &other;
      collision->rigidBody = ResolveBody(other.GetGameObject());
      collision->gameObject = &other.GetGameObject();
      collision->thisCollider = &self;
    }
    switch (event.phase) {
      case ContactPhase::Enter: listener.OnCollisionEnter(*collision); break;
      case ContactPhase::Stay: listener.OnCollisionStay(*collision); break;
      case ContactPhase::Exit: listener.OnCollisionExit(*collision); break;
    }
  };
  CallListeners<ICollisionListener>(own, tell);
  if (bodyObject != nullptr) CallListeners<ICollisionListener>(*bodyObject, tell);
}

// ---- queries ----

std::size_t PhysicsWorld::Overlap(const WorldShape& shape, std::span<Collider*> results, LayerMask mask,
                                  QueryTriggers triggers) {
  // consider writes a result before it checks the room left, so an empty span has to be turned
  // away here.
  if (results.empty() || mask == kNoLayers) return 0;
  if (settings_.autoSyncTransforms) {
    SyncIfChanged();
  } else {
    // Even with old shapes the grid must match the current proxies: after a collider leaves, its
    // indices may name another proxy or none.
    RebuildGridIfStale();
  }
  const bool withTriggers =
      triggers == QueryTriggers::Include || (triggers == QueryTriggers::UseGlobal && settings_.queriesHitTriggers);
  const Aabb region = BoundsOf(shape);
  std::size_t count = 0;
  // Returns whether to go on. With room for 2, the first hit gives 1 < 2 and the search continues;
  // the second gives 2 < 2 and ends it.
  const auto consider = [&](std::uint32_t index) {
    const Proxy& proxy = proxies_[index];
    if (!MaskContains(mask, proxy.layer) || (proxy.trigger && !withTriggers)) return true;
    if (!Overlaps(shape, proxy.shape)) return true;
    results[count++] = proxy.collider;
    return count < results.size();
  };
  if (settings_.broadPhase == BroadPhase::Grid) {
    grid_.ForEachCandidate(region, consider);
  } else if (region.IsFinite()) {
    for (std::uint32_t i = 0; i < proxies_.size(); ++i) {
      if (bounds_[i].Overlaps(region) && !consider(i)) break;
    }
  }
  return count;
}

std::size_t PhysicsWorld::OverlapSphere(Vec3 center, float radius, std::span<Collider*> results, LayerMask mask,
                                        QueryTriggers triggers) {
  // Clamped because the overlap tests square the radius, which would let a negative one count as
  // its size.
  return Overlap(Sphere{center, std::max(radius, 0.0f)}, results, mask, triggers);
}

std::size_t PhysicsWorld::OverlapBox(Vec3 center, Vec3 halfExtents, std::span<Collider*> results, Quat orientation,
                                     LayerMask mask, QueryTriggers triggers) {
  // mat3_cast gives a pure rotation only for a unit quaternion, hence the normalizing. The extents
  // are made positive because ProjectedRadius adds them up, and a negative one would shrink the
  // box.
  return Overlap(OrientedBox{center, glm::abs(halfExtents), glm::mat3_cast(glm::normalize(orientation))}, results, mask,
                 triggers);
}

std::size_t PhysicsWorld::OverlapCapsule(Vec3 point0, Vec3 point1, float radius, std::span<Collider*> results,
                                         LayerMask mask, QueryTriggers triggers) {
  return Overlap(Capsule{point0, point1, std::max(radius, 0.0f)}, results, mask, triggers);
}

}  // namespace platform
