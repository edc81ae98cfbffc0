/*
 * Turns live object trees into scene JSON and lays that JSON out as text. Writer walks the trees
 * twice: the first walk finds out which objects are referenced, ids are then handed out, and the
 * second walk writes the result with them. Field values go through ValueWriter, for which Writer
 * supplies the form of object references in Name. Format works on finished JSON alone and knows
 * nothing of the objects.
 */
#include "platform/assets/SceneWriter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/assets/LeafCodecs.h"
#include "platform/assets/ValueReader.h"
#include "platform/assets/ValueWriter.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

namespace {

// A scene object stands for itself, a behaviour leads to the object it sits on. Null means
// neither, or a behaviour without an owner, and Name then throws.
GameObject* OwnerOf(Object& target) {
  if (auto* object = dynamic_cast<GameObject*>(&target)) return object;
  if (auto* behaviour = dynamic_cast<Behaviour*>(&target); behaviour != nullptr && behaviour->HasOwner()) {
    return &behaviour->GetGameObject();
  }
  return nullptr;
}

// Requires `fromObject` as well, because WriteObject calls it to reach the fields.
const ClassInfo& ClassOf(const Behaviour& behaviour, const std::string& path) {
  const ClassInfo* info = TypeRegistry::Instance().FindRuntimeClass(behaviour);
  if (info == nullptr || info->fromObject == nullptr) {
    throw std::logic_error(path + ": a behaviour of an unregistered class cannot be written");
  }
  return *info;
}

class Writer final : public ReferenceNamer {
 public:
  // The member set must be complete before the first walk, as Name refuses a target that is not in
  // it.
  explicit Writer(std::span<GameObject* const> roots) : roots_(roots.begin(), roots.end()) {
    for (GameObject* root : roots_) Collect(*root);
  }

  Json Run() {
    // The first pass only learns which objects are referenced.
    collecting_ = true;
    // ids_ is still empty, so this JSON lacks its ids and is dropped. One walk would not do: an
    // object can be referenced by another that is written after it, when its own entry is already
    // finished.
    for (std::size_t i = 0; i < roots_.size(); ++i) (void)WriteObject(*roots_[i], IndexPath("objects", i));
    collecting_ = false;
    AssignIds();
    Json out = Json::object();
    out["version"] = 1;
    Json objects = Json::array();
    for (std::size_t i = 0; i < roots_.size(); ++i) objects.push_back(WriteObject(*roots_[i], IndexPath("objects", i)));
    out["objects"] = std::move(objects);
    return out;
  }

  Json Name(const TypeShape& shape, Object& target, const std::string& path) override {
    GameObject* owner = OwnerOf(target);
    if (owner == nullptr || !members_.contains(owner)) {
      throw std::logic_error(path + ": the reference leads outside the objects being written");
    }
    if (collecting_) {
      referenced_.insert(owner);
      return Json(nullptr);
    }
    Json reference = Json::object();
    // The first walk recorded each referenced owner, so the trees must not change between the
    // walks or this lookup throws.
    reference["ref"] = ids_.at(owner);
    // The owner is a different object, so the target is a behaviour and the cast holds. Naming its
    // class keeps the reference exact when the owner has several behaviours that fit the field.
    if (&target != owner) {
      reference["behaviour"] = ClassOf(static_cast<Behaviour&>(target), path).name;
    } else if (shape.target != TypeOf<GameObject>() && shape.target != TypeOf<Object>()) {
      throw std::logic_error(path + ": a scene object is held in a field that refers to behaviours");
    }
    return reference;
  }

 private:
  void Collect(GameObject& object) {
    // Parents come before their children, which fixes the order in which AssignIds gives out
    // names.
    order_.push_back(&object);
    members_.insert(&object);
    for (GameObject* child : object.Children()) Collect(*child);
  }

  // Goes through order_ and not the unordered set, so the ids do not depend on hashing. Three
  // referenced objects named "Crate" become "Crate", "Crate#2" and "Crate#3".
  void AssignIds() {
    std::unordered_set<std::string> taken;
    for (GameObject* object : order_) {
      if (!referenced_.contains(object)) continue;
      // DocumentParser refuses an empty id, so an object without a name needs a word here.
      std::string id = object->Name().empty() ? std::string("object") : object->Name();
      for (int n = 2; taken.contains(id); ++n) id = object->Name() + "#" + std::to_string(n);
      taken.insert(id);
      ids_[object] = id;
    }
  }

  Json WriteObject(GameObject& object, const std::string& path) {
    Json out = Json::object();
    if (auto id = ids_.find(&object); id != ids_.end()) out["id"] = id->second;
    out["name"] = object.Name();
    // From here on, values equal to the defaults of ObjectData are left out, since the parser
    // fills those in for a missing key. A default changed there must change here and in
    // WriteTransform too.
    if (!object.ActiveSelf()) out["active"] = false;
    if (object.Layer() != 0) out["layer"] = object.Layer();
    if (Json transform = WriteTransform(object.GetTransform()); !transform.empty()) out["transform"] = transform;
    Json behaviours = Json::array();
    std::size_t index = 0;
    for (const auto& behaviour : object.Behaviours()) {
      if (!behaviour->IsAlive()) continue;
      // The index counts only behaviours that are written, so a path in an error matches the
      // output array.
      const std::string behaviourPath = IndexPath(JoinPath(path, "behaviours"), index++);
      const ClassInfo& info = ClassOf(*behaviour, behaviourPath);
      Json entry = Json::object();
      entry["class"] = info.name;
      if (!behaviour->Enabled()) entry["enabled"] = false;
      writer_.AppendFields(entry, info, info.fromObject(*behaviour), behaviourPath);
      behaviours.push_back(std::move(entry));
    }
    if (!behaviours.empty()) out["behaviours"] = std::move(behaviours);
    Json children = Json::array();
    const auto kids = object.Children();
    for (std::size_t i = 0; i < kids.size(); ++i) {
      children.push_back(WriteObject(*kids[i], IndexPath(JoinPath(path, "children"), i)));
    }
    if (!children.empty()) out["children"] = std::move(children);
    return out;
  }

  static Json WriteTransform(const Transform& transform) {
    Json out = Json::object();
    const Vec3 position = transform.LocalPosition();
    const Quat rotation = transform.LocalRotation();
    const Vec3 scale = transform.LocalScale();
    if (position != Vec3(0.0f)) out["position"] = LeafCodecs::Instance().Find(TypeOf<Vec3>())->write(&position);
    // q and -q are the same rotation, so the sign of the dot product is dropped, and a value
    // within rounding of 1 counts as no rotation. A quarter turn gives about 0.707 and is written.
    if (std::abs(glm::dot(rotation, IdentityRotation())) < 1.0f - 1e-7f) {
      out["rotation"] = LeafCodecs::Instance().Find(TypeOf<Quat>())->write(&rotation);
    }
    if (scale != Vec3(1.0f)) out["scale"] = LeafCodecs::Instance().Find(TypeOf<Vec3>())->write(&scale);
    return out;
  }

  std::vector<GameObject*> roots_;
  std::vector<GameObject*> order_;
  std::unordered_set<const GameObject*> members_;
  std::unordered_set<const GameObject*> referenced_;
  std::unordered_map<const GameObject*, std::string> ids_;
  bool collecting_ = false;
  ValueWriter writer_{this};
};

// A plain value has depth 0, [1,2] has 1 and {"at":[1,2]} has 2. An empty array or object still
// counts as 1.
int Depth(const Json& value) {
  int deepest = 0;
  if (value.is_structured()) {
    for (const auto& item : value) deepest = std::max(deepest, Depth(item));
    return deepest + 1;
  }
  return 0;
}

// Short arrays and records stay on one line, the way people write vectors and
// small records by hand; everything else is indented.
bool FitsOnOneLine(const Json& value) {
  constexpr std::size_t kLineLimit = 100;
  constexpr int kDepthLimit = 2;
  // The length is taken before Format adds spaces and without indentation or key, so a printed
  // line can exceed 100. Testing the depth first spares deep values the dump.
  return Depth(value) <= kDepthLimit && value.dump().size() <= kLineLimit;
}

void Format(const Json& value, int depth, std::string& out) {
  if (FitsOnOneLine(value)) {
    std::string line = value.dump();
    if (value.is_structured() && !value.empty()) {
      // dump() writes no spaces; add them after separators outside strings.
      std::string spaced;
      // {"a":[1,2]} becomes {"a": [1, 2]}, while the comma in "x,y" is left alone. A backslash
      // shields the character after it, so an escaped quote does not end the string.
      bool inString = false;
      bool escaped = false;
      for (const char c : line) {
        spaced += c;
        if (inString) {
          if (escaped) {
            escaped = false;
          } else if (c == '\\') {
            escaped = true;
          } else if (c == '"') {
            inString = false;
          }
        } else if (c == '"') {
          inString = true;
        } else if (c == ',' || c == ':') {
          spaced += ' ';
        }
      }
      line = std::move(spaced);
    }
    out += line;
    return;
  }
  // Items sit one level deeper than the closing bracket: at depth 1 they get 4 spaces and the
  // bracket gets 2.
  const std::string indent(static_cast<std::size_t>(depth + 1) * 2, ' ');
  const std::string closing(static_cast<std::size_t>(depth) * 2, ' ');
  const bool isObject = value.is_object();
  out += isObject ? "{\n" : "[\n";
  std::size_t index = 0;
  for (auto it = value.begin(); it != value.end(); ++it, ++index) {
    out += indent;
    // Dumping the key as JSON escapes quotes and backslashes in it. key() may be called on object
    // iterators only.
    if (isObject) out += Json(it.key()).dump() + ": ";
    Format(*it, depth + 1, out);
    out += index + 1 < value.size() ? ",\n" : "\n";
  }
  out += closing + (isObject ? "}" : "]");
}

}  // namespace

Json SceneWriter::Write(std::span<GameObject* const> roots) { return Writer(roots).Run(); }

std::string SceneWriter::WriteText(std::span<GameObject* const> roots) { return FormatText(Write(roots)); }

std::string SceneWriter::FormatText(const Json& json) {
  std::string out;
  Format(json, 0, out);
  return out + "\n";
}

}  // namespace platform
