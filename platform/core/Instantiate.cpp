/*
 * Clones a tree in two passes inside one creation batch. CloneTree builds the objects and
 * behaviours, copies authored fields and records each original with its clone; RemapReferences
 * then redirects copied references through that map. The second pass needs the complete map,
 * because a field may refer to an object that is cloned later in the walk. The batch closes after
 * remapping and parenting, so the OnCreated hooks it holds back find both in place.
 */
#include "platform/core/Instantiate.h"

#include <stdexcept>
#include <unordered_map>

#include "platform/core/CreationBatch.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

namespace {

using CloneMap = std::unordered_map<const Object*, Object*>;

void RemapValue(const TypeShape& shape, void* value, const CloneMap& clones);

void RemapRecord(const ClassInfo& info, void* record, const CloneMap& clones) {
  for (const FieldInfo& field : info.fields) {
    if (field.use == MemberUse::Authored) RemapValue(*field.shape, field.address(record), clones);
  }
}

// A clone gets records of its own, so that its references can point into
// the clone without changing what the original refers to.
void RemapShared(const TypeShape& shape, void* pointer, const CloneMap& clones) {
  const void* held = shape.readShared(pointer);
  if (held == nullptr) return;
  const TypeRegistry& registry = TypeRegistry::Instance();
  const TypeId runtimeClass = shape.sharedClass(pointer);
  const ClassInfo* info = registry.Find(runtimeClass);
  // Without a way to copy the record, the clone keeps sharing the original's record, and the
  // references inside it stay as they are.
  if (info == nullptr || !info->copyRecord) return;
  // Each holder gets its own copy, so two fields that share one record in the original hold two
  // records in the clone.
  std::shared_ptr<void> copy = info->copyRecord(held);
  // Fields are listed per class level, and a base part may lie at another address than the whole
  // record, so each level is remapped through its own upcast pointer.
  for (const ClassInfo* level : registry.Lineage(runtimeClass)) {
    if (void* atLevel = registry.Upcast(runtimeClass, copy.get(), level->id)) RemapRecord(*level, atLevel, clones);
  }
  // The field may be declared with a base class of the record, so it needs the address of that
  // part, while the shared pointer still owns the whole copy.
  void* asTarget = registry.Upcast(runtimeClass, copy.get(), shape.target);
  shape.writeShared(pointer, std::move(copy), asTarget);
}

void RemapValue(const TypeShape& shape, void* value, const CloneMap& clones) {
  switch (shape.kind) {
    case ShapeKind::ObjectRef:
    case ShapeKind::Pointer: {
      Object* target = shape.readObject(value);
      auto found = clones.find(target);
      // Null and objects outside the cloned tree are not in the map, so such references keep their
      // value.
      if (found != clones.end()) shape.writeObject(value, found->second);
      break;
    }
    case ShapeKind::Sequence: {
      const TypeShape& element = shape.element();
      const std::size_t count = shape.size(value);
      for (std::size_t i = 0; i < count; ++i) RemapValue(element, shape.at(value, i), clones);
      break;
    }
    case ShapeKind::Class: {
      const ClassInfo* record = TypeRegistry::Instance().Find(shape.id);
      // Only plain records held by value are entered; a class with fromObject is an engine object
      // and is left alone.
      if (record != nullptr && record->fromObject == nullptr) RemapRecord(*record, value, clones);
      break;
    }
    case ShapeKind::Shared: RemapShared(shape, value, clones); break;
    case ShapeKind::Value:
    case ShapeKind::Enum: break;
  }
}

struct Cloner {
  Engine& engine;
  CloneMap clones;
  std::vector<std::pair<const Behaviour*, Behaviour*>> behaviours;

  GameObject& CloneTree(const GameObject& original, Scene* scene) {
    GameObject& copy = engine.CreateGameObject(original.Name(), scene);
    clones[&original] = &copy;
    copy.SetLayer(original.Layer());
    // The active flag is set before behaviours are attached, so they join an object already in its
    // final local state.
    copy.SetActive(original.ActiveSelf());
    const Transform& from = original.GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());

    for (const auto& behaviour : original.Behaviours()) {
      if (!behaviour->IsAlive()) continue;
      const ClassInfo* info = TypeRegistry::Instance().FindRuntimeClass(*behaviour);
      if (info == nullptr || !info->create) {
        throw std::logic_error(std::string("Cannot clone a behaviour whose class is not registered as creatable: ") +
                               typeid(*behaviour).name());
      }
      std::unique_ptr<Object> made = info->create();
      auto* cloned = dynamic_cast<Behaviour*>(made.get());
      if (cloned == nullptr) throw std::logic_error("Registered class is not a behaviour: " + info->name);
      // Ownership is given up only after the cast succeeded; on the throw above, the first pointer
      // still frees the object.
      made.release();
      copy.Attach(std::unique_ptr<Behaviour>(cloned));
      cloned->SetEnabled(behaviour->Enabled());
      CopyAuthoredFields(*behaviour, *cloned, info->id);
      clones[behaviour.get()] = cloned;
      behaviours.emplace_back(behaviour.get(), cloned);
    }
    for (const GameObject* child : original.Children()) {
      // The child starts as a root of the scene and is then moved under the copy; passing false
      // keeps the local pose just copied, which a world-pose move would recompute.
      GameObject& childCopy = CloneTree(*child, scene);
      childCopy.SetParent(&copy, false);
    }
    return copy;
  }

  static void CopyAuthoredFields(const Behaviour& from, Behaviour& to, TypeId runtimeClass) {
    for (const ClassInfo* level : TypeRegistry::Instance().Lineage(runtimeClass)) {
      if (level->fromObject == nullptr) continue;
      void* source = level->fromObject(const_cast<Behaviour&>(from));
      void* destination = level->fromObject(to);
      for (const FieldInfo& field : level->fields) {
        // Fields that are not authored, or whose shape cannot be assigned, keep what the new
        // behaviour was created with.
        if (field.use != MemberUse::Authored || field.shape->assign == nullptr) continue;
        // References are copied unchanged here, so they still point into the original tree until
        // RemapReferences runs.
        field.shape->assign(field.address(destination), field.address(source));
      }
    }
  }

  void RemapReferences() {
    for (const auto& [original, cloned] : behaviours) {
      const ClassInfo* info = TypeRegistry::Instance().FindRuntimeClass(*cloned);
      for (const ClassInfo* level : TypeRegistry::Instance().Lineage(info->id)) {
        if (level->fromObject == nullptr) continue;
        void* self = level->fromObject(*cloned);
        for (const FieldInfo& field : level->fields) {
          if (field.use == MemberUse::Authored) RemapValue(*field.shape, field.address(self), clones);
        }
      }
    }
  }
};

GameObject& CloneInto(const GameObject& original, GameObject* parent) {
  Engine& engine = original.GetEngine();
  // The original's own scene plays no part: a template kept in the persistent scene and cloned
  // without a parent lands in the active scene.
  Scene* scene = parent != nullptr ? parent->GetScene() : engine.ActiveScene();
  CreationBatch batch(engine);
  Cloner cloner{engine, {}, {}};
  GameObject& copy = cloner.CloneTree(original, scene);
  cloner.RemapReferences();
  if (parent != nullptr) copy.SetParent(parent, false);
  batch.Close();
  return copy;
}

}  // namespace

GameObject& Instantiate(const GameObject& original, GameObject* parent, bool keepWorldPose) {
  // Read before cloning, because closing the batch can run OnCreated hooks that may move the
  // original.
  const Vec3 worldPosition = original.GetTransform().Position();
  const Quat worldRotation = original.GetTransform().Rotation();
  GameObject& copy = CloneInto(original, parent);
  // Restores position and rotation only; the local scale stays the original's, so under a parent
  // scaled by 2 a clone of local scale 1 appears at 2.
  if (keepWorldPose) copy.GetTransform().SetPositionAndRotation(worldPosition, worldRotation);
  return copy;
}

GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
  GameObject& copy = CloneInto(original, parent);
  copy.GetTransform().SetPositionAndRotation(position, rotation);
  return copy;
}

}  // namespace platform
