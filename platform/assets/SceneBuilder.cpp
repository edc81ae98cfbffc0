/*
 * Builds the object tree of a document depth first from an explicit stack, so the work can stop
 * between any two objects and resume. Step pops an entry, Make creates its object, and
 * AddBehaviour reads the fields while a SlotRecorder notes each object reference in slots_. A
 * reference may point at an object not built yet, so Finish resolves the slots only once the stack
 * is empty, using made_ to get from document data to objects. Activation comes last.
 */
#include "platform/assets/SceneBuilder.h"

#include <algorithm>

#include "platform/assets/AuthoredFields.h"
#include "platform/assets/LoadError.h"
#include "platform/core/CreationBatch.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

// Collects the object references met while one field value is read. It holds references to the
// caller's locals, so it must not outlive that ReadField call.
class SceneBuilder::SlotRecorder final : public ReferenceSink {
 public:
  SlotRecorder(SceneBuilder& builder, const void* owner, const FieldValue& field, const std::string& fieldPath)
      : builder_(builder), owner_(owner), field_(field), fieldPath_(fieldPath) {}

  void Reference(const ObjectReference& reference, const TypeShape& shape, void* slot,
                 const std::string& path) override {
    // The address is raw, so the behaviour and the containers inside it must stay where they are
    // until Finish has written the slot.
    builder_.slots_.push_back({owner_, Relative(path), slot, &shape, reference, field_.scope, field_.file, path});
  }

  // Slots of this behaviour sit at the end of the list.
  void Replacing(const std::string& path) override {
    // Drops the slots recorded at or below this path, so that an earlier value's reference is not
    // resolved over the newer value or into memory it no longer owns.
    const std::string relative = Relative(path);
    auto& slots = builder_.slots_;
    for (std::size_t i = slots.size(); i > 0 && slots[i - 1].owner == owner_; --i) {
      // The character after the prefix decides: "route" covers "route", "route.x" and "route[1]",
      // but not "router".
      const std::string& other = slots[i - 1].relative;
      const bool under =
          other.starts_with(relative) &&
          (other.size() == relative.size() || other[relative.size()] == '.' || other[relative.size()] == '[');
      // Walking backwards keeps this valid: erasing shifts only entries already looked at.
      if (under) slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(i - 1));
    }
  }

 private:
  // Swaps the field's path in its file for its plain name, so values from different files can be
  // compared. With field "route" at "objects[3].route", the path "objects[3].route[1].target"
  // becomes "route[1].target". The path must begin with fieldPath_.
  std::string Relative(const std::string& path) const { return field_.name + path.substr(fieldPath_.size()); }

  SceneBuilder& builder_;
  const void* owner_;
  const FieldValue& field_;
  const std::string& fieldPath_;
};

SceneBuilder::SceneBuilder(Engine& engine, std::shared_ptr<const SceneDocument> document, Scene* scene,
                           GameObject* parent)
    : engine_(engine), document_(std::move(document)), scene_(scene), parent_(parent), hasParent_(parent != nullptr) {
  // Pushed in reverse so that the first root is popped first. The entries point into the document,
  // which document_ keeps alive.
  const auto& roots = document_->Roots();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack_.push_back({&*it, parent_, true});
}

SceneBuilder::~SceneBuilder() {
  // The engine may be gone before the builder, and Abandon calls into it.
  if (!finished_ && engineLife_->alive) Abandon();
}

float SceneBuilder::Progress() const {
  if (finished_) return 1.0f;
  return Total() == 0 ? 0.0f : static_cast<float>(built_) / static_cast<float>(Total());
}

bool SceneBuilder::Step(std::size_t budget) {
  // The test for made == 0 lets a budget of 0 still make one object, so repeated calls always get
  // to the end.
  for (std::size_t made = 0; !stack_.empty() && (made < budget || made == 0); ++made) {
    // Copied, because the pop and the pushes below would invalidate a reference into the stack.
    const Pending next = stack_.back();
    stack_.pop_back();
    GameObject& object = Make(next);
    const auto& children = next.data->children;
    // Children go on top of the remaining siblings, in reverse: roots A (children B, C) and D are
    // made as A, B, C, D.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      stack_.push_back({&*it, ObjRef<GameObject>(object), false});
  }
  return stack_.empty();
}

GameObject& SceneBuilder::Make(const Pending& pending) {
  const ObjectData& data = *pending.data;
  GameObject* parent = pending.parent.Get();
  // hasParent_ remembers that a parent was given. parent_ alone reads as null once that parent is
  // destroyed, which would look like a build into the scene.
  const bool needsParent = !pending.isRoot || hasParent_;
  if (needsParent && (parent == nullptr || parent->IsDestroying())) {
    throw LoadError(document_->File(), data.path.String(),
                    "the objects being loaded were destroyed before the load ended");
  }
  if (!needsParent && (!scene_ || !scene_->IsLoaded())) {
    throw LoadError(document_->File(), "", "the scene was unloaded before its load ended");
  }
  GameObject& object =
      needsParent ? engine_.CreateGameObject(data.name, *parent) : engine_.CreateGameObject(data.name, scene_.Get());
  if (pending.isRoot) {
    // The authored flag waits in roots_ until Finish. The root is listed before its behaviours are
    // read, so Abandon finds it even if one of them throws.
    object.SetActive(false);
    roots_.emplace_back(ObjRef<GameObject>(object), data.active);
  } else {
    object.SetActive(data.active);
  }
  object.SetLayer(data.layer);
  Transform& transform = object.GetTransform();
  transform.SetLocalPosition(data.position);
  transform.SetLocalRotation(data.rotation);
  transform.SetLocalScale(data.scale);
  made_[&data] = ObjRef<GameObject>(object);
  ++built_;
  for (const BehaviourData& behaviour : data.behaviours) AddBehaviour(object, behaviour);
  return object;
}

// Fills the behaviour before attaching it. Until then `made` owns it, so a field that fails to
// read also frees it.
void SceneBuilder::AddBehaviour(GameObject& object, const BehaviourData& data) {
  std::unique_ptr<Object> made = data.info->create();
  auto* behaviour = dynamic_cast<Behaviour*>(made.get());
  if (behaviour == nullptr)
    throw LoadError(document_->File(), data.path.String(), data.info->name + " is not a behaviour");
  void* self = data.info->fromObject(*made);
  const std::vector<AuthoredField> fields = AuthoredFieldsOf(*data.info, self);
  // Values apply in list order, so a later one for the same field wins.
  for (const FieldValue& field : data.fields) {
    const std::string fieldPath = field.path.String();
    SlotRecorder recorder(*this, self, field, fieldPath);
    ValueReader(field.file, &recorder).ReadField(*data.info, fields, field.name, *field.value, fieldPath);
  }
  behaviour->SetEnabled(data.enabled);
  // Ownership passes from the Object pointer to a Behaviour pointer to the same object; its
  // address does not change, so recorded slots stay valid.
  made.release();
  object.Attach(std::unique_ptr<Behaviour>(behaviour));
}

void SceneBuilder::Resolve(const Slot& slot) {
  const TypeShape& shape = *slot.shape;
  // The id is looked up in the scope stored with the value, not across the whole document.
  auto target = slot.scope->objects.find(slot.reference.id);
  GameObject* object = nullptr;
  if (target != slot.scope->objects.end()) {
    if (auto built = made_.find(target->second); built != made_.end()) object = built->second.Get();
  }
  if (object == nullptr) {
    throw LoadError(slot.file, JoinPath(slot.path, "ref"),
                    "the object \"" + slot.reference.id + "\" was destroyed before the load ended");
  }
  // With no behaviour named, the object itself is tried first and then its behaviours in order. A
  // slot that reads back non-null shows that the type fitted, and the first fit is kept.
  if (slot.reference.behaviour.empty()) {
    shape.writeObject(slot.address, object);
    for (const auto& behaviour : object->Behaviours()) {
      if (shape.readObject(slot.address) != nullptr) break;
      shape.writeObject(slot.address, behaviour.get());
    }
  } else {
    for (const auto& behaviour : object->Behaviours()) {
      const ClassInfo* info = TypeRegistry::Instance().FindRuntimeClass(*behaviour);
      // The name must be that of the behaviour's own runtime class; a base class name does not
      // match.
      if (info != nullptr && info->name == slot.reference.behaviour) {
        shape.writeObject(slot.address, behaviour.get());
        break;
      }
    }
  }
  if (shape.readObject(slot.address) == nullptr) {
    throw LoadError(slot.file, slot.path,
                    "expected a reference to a " + TypeNameOf(shape.target) + ", the object \"" + slot.reference.id +
                        "\" has none");
  }
}

std::vector<GameObject*> SceneBuilder::Finish() {
  // Each round may push children, so one pass over the current stack size need not be enough.
  while (!Step(stack_.size())) {
  }
  for (const Slot& slot : slots_) Resolve(slot);
  std::vector<GameObject*> roots;
  for (const auto& [root, active] : roots_) {
    // A throw here or above leaves finished_ false, so the destructor still cleans up.
    if (!root) throw LoadError(document_->File(), "", "the objects being loaded were destroyed before the load ended");
    roots.push_back(root.Get());
  }
  // Set before any hook can run: from here on the destructor leaves the objects alone.
  finished_ = true;
  CreationBatch batch(engine_);
  // roots and roots_ share indices, since the loop above skips no entry.
  for (std::size_t i = 0; i < roots.size(); ++i) roots[i]->SetActive(roots_[i].second);
  batch.Close();
  return roots;
}

// For unfinished builds only: roots_ keeps its entries after Finish, so a call then would destroy
// the finished objects.
void SceneBuilder::Abandon() {
  // Roots are still inactive here, so destroying them runs no hook at all.
  for (auto& [root, active] : roots_) {
    if (GameObject* object = root.Get()) engine_.Destroy(*object);
  }
  roots_.clear();
  stack_.clear();
  slots_.clear();
  finished_ = true;
}

}  // namespace platform
