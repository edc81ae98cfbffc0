/*
 * Turns the JSON of a scene or template file into a checked tree of ObjectData. ReadFile loads the
 * text and supplies templates by key, and each file then gets one DocumentParser run in three
 * passes: build the tree with templates copied in, register the ids, then read the authored fields
 * into scratch instances. The order matters, because ids point at finished tree nodes and a
 * reference may name an object that comes later. Fields point into the JSON they were read from,
 * so a document owns its JSON and shares ownership of the templates it copied.
 */
#include "platform/assets/SceneDocument.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_set>

#include "platform/assets/AssetFile.h"
#include "platform/assets/AssetRef.h"
#include "platform/assets/AuthoredFields.h"
#include "platform/assets/LoadError.h"
#include "platform/assets/ValueReader.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

// Matches the registered class name exactly; null means the object has no such behaviour. The
// pointer leads into `behaviours`, so it lasts only until that vector changes.
const BehaviourData* ObjectData::FindBehaviour(std::string_view className) const {
  auto found = std::find_if(behaviours.begin(), behaviours.end(),
                            [&](const BehaviourData& b) { return b.info->name == className; });
  return found == behaviours.end() ? nullptr : &*found;
}

namespace {

// Layers run from 0 to 31. The error text in ParseObject spells the limit out by hand, so the two
// must change together.
constexpr int kMaxLayer = 31;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Checks each reference against the objects of its scope, so that a file with
// a dangling or mistyped reference is refused before anything is built. A
// behaviour fits a field when a scratch instance of its class can be stored
// in the field: the same cast the build makes.
class ReferenceCheck final : public ReferenceSink {
 public:
  ReferenceCheck(const IdScope& scope, const std::string& file) : scope_(scope), file_(file) {}

  // Reached from the ValueReader in Check, once all ids are registered. A reference that names a
  // behaviour needs that class on the target object, and the class must fit the field. Without a
  // name, one fitting behaviour on the object is enough.
  void Reference(const ObjectReference& reference, const TypeShape& shape, void* slot,
                 const std::string& path) override {
    auto found = scope_.objects.find(reference.id);
    if (found == scope_.objects.end()) {
      throw LoadError(file_, JoinPath(path, "ref"),
                      "expected the id of an object of this file, no object has the id " + Quoted(reference.id));
    }
    const ObjectData& target = *found->second;
    const bool toSceneObject = shape.target == TypeOf<GameObject>();
    if (!reference.behaviour.empty()) {
      if (toSceneObject) {
        throw LoadError(file_, JoinPath(path, "behaviour"),
                        "expected no \"behaviour\": this field refers to a scene object");
      }
      const BehaviourData* behaviour = target.FindBehaviour(reference.behaviour);
      if (behaviour == nullptr) {
        throw LoadError(
            file_, JoinPath(path, "behaviour"),
            "expected a behaviour of the object " + Quoted(reference.id) + ", it has no " + reference.behaviour);
      }
      if (!Fits(*behaviour->info, shape, slot)) {
        throw LoadError(file_, JoinPath(path, "behaviour"),
                        "expected a " + TypeNameOf(shape.target) + ", " + reference.behaviour + " is not one");
      }
      return;
    }
    // These fields can hold the object itself, so its behaviours do not matter.
    if (toSceneObject || shape.target == TypeOf<Object>()) return;
    for (const BehaviourData& behaviour : target.behaviours) {
      if (Fits(*behaviour.info, shape, slot)) return;
    }
    throw LoadError(
        file_, JoinPath(path, "ref"),
        "expected an object with a " + TypeNameOf(shape.target) + ", the object " + Quoted(reference.id) + " has none");
  }

 private:
  // Stores a new instance through the field's own write and reads it back; null means the field
  // did not take it. `create` must be callable, which BehaviourClass has made sure of for each
  // parsed behaviour.
  static bool Fits(const ClassInfo& info, const TypeShape& shape, void* slot) {
    std::unique_ptr<Object> probe = info.create();
    shape.writeObject(slot, probe.get());
    const bool fits = shape.readObject(slot) != nullptr;
    // The probe dies when this returns, so the slot must not go on pointing at it.
    shape.writeObject(slot, nullptr);
    return fits;
  }

  const IdScope& scope_;
  const std::string& file_;
};

}  // namespace

// Reads the JSON of a document into its object tree, then checks every value.
class DocumentParser {
 public:
  // The member reader has no reference sink, since it reads only the numbers of a transform.
  // Behaviour fields go through the readers made in Check.
  DocumentParser(SceneDocument& document, const SceneDocument::TemplateSource& templates)
      : document_(document), templates_(templates), reader_(document.file_, nullptr) {}

  void Run() {
    const Json& top = document_.json_;
    const std::string& file = document_.file_;
    if (!top.is_object()) throw LoadError::Expected(file, "", "an object holding \"objects\"", top);
    // The file's own scope must be the first one made: FindById takes scopes_.front(), and
    // Instance adds its scopes behind it.
    own_ = document_.scopes_.emplace_back(std::make_unique<IdScope>()).get();
    const Json* objects = nullptr;
    for (const auto& [key, item] : top.items()) {
      if (key == "objects") {
        if (!item.is_array()) throw LoadError::Expected(file, key, "an array of objects", item);
        objects = &item;
      } else if (key == "version") {
        // The integer test also turns down 1.0, which is a floating point value in JSON.
        if (!item.is_number_integer() || item.get<std::int64_t>() != 1) {
          throw LoadError::Expected(file, key, "version 1", item);
        }
      } else {
        throw LoadError(file, key, "unknown key; expected \"objects\" or \"version\"");
      }
    }
    if (objects == nullptr) throw LoadError(file, "objects", "expected an array of objects, there is none");
    // Instance copies only the front root, so a second one would be lost without a word.
    if (document_.kind_ == SceneDocument::Kind::Template && objects->size() != 1) {
      throw LoadError(file, "objects",
                      "expected exactly one root object in a template, found " + std::to_string(objects->size()));
    }
    document_.roots_.resize(objects->size());
    const SourcePath objectsPath("objects");
    for (std::size_t i = 0; i < objects->size(); ++i) {
      ParseObject((*objects)[i], objectsPath.Index(i), document_.roots_[i]);
    }
    // Ids are registered only now, when no vector of the tree will grow again, because IdScope
    // keeps raw pointers to the objects. All roots are registered before the first Check, since
    // root 0 may refer to an id in root 5.
    for (ObjectData& root : document_.roots_) RegisterIds(root);
    for (const ObjectData& root : document_.roots_) Check(root);
  }

 private:
  using ScopeMap = std::unordered_map<const IdScope*, IdScope*>;

  // Fills `out` in layers: the template's copy first, then the keys written here. A key that is
  // left out keeps the template's value, or the default of ObjectData if there is no template.
  void ParseObject(const Json& in, const SourcePath& path, ObjectData& out) {
    const std::string& file = document_.file_;
    if (!in.is_object()) throw LoadError::Expected(file, path.String(), "an object", in);
    CountObjects(1, path);
    std::size_t inherited = 0;
    // Looked up ahead of the key loop because Instance overwrites the whole of `out` and would
    // wipe values already read.
    if (auto found = in.find("template"); found != in.end()) {
      Instance(*found, path.Key("template"), out);
      inherited = out.behaviours.size();
    }
    // Set after the copy, which brought the template's file and path along. Copied behaviours and
    // fields keep theirs, so an error in a template value still points into the template.
    out.file = file;
    out.path = path;
    for (const auto& [key, item] : in.items()) {
      const SourcePath itemPath = path.Key(key);
      if (key == "template") {
        continue;
      } else if (key == "id") {
        if (!item.is_string() || item.get<std::string>().empty()) {
          throw LoadError::Expected(file, itemPath.String(), "a non-empty id string", item);
        }
        // Added to the ids a template's root already has. If a template root "door" is instanced
        // with the id "gate", references inside the template still find "door" in the instance's
        // scope, while this file says "gate".
        out.ids.emplace_back(own_, item.get<std::string>());
      } else if (key == "name") {
        if (!item.is_string()) throw LoadError::Expected(file, itemPath.String(), "a string", item);
        out.name = item.get<std::string>();
      } else if (key == "active") {
        if (!item.is_boolean()) throw LoadError::Expected(file, itemPath.String(), "true or false", item);
        out.active = item.get<bool>();
      } else if (key == "layer") {
        if (!item.is_number_integer() || item.get<std::int64_t>() < 0 || item.get<std::int64_t>() > kMaxLayer) {
          throw LoadError::Expected(file, itemPath.String(), "an integer in [0, 31]", item);
        }
        out.layer = item.get<int>();
      } else if (key == "transform") {
        ParseTransform(item, itemPath, out);
      } else if (key == "behaviours") {
        ParseBehaviours(item, itemPath, out, inherited);
      } else if (key == "children") {
        if (!item.is_array()) throw LoadError::Expected(file, itemPath.String(), "an array of objects", item);
        // Children written here follow those of the template. With 2 copied and 3 written, `first`
        // is 2 and slots 2 to 4 are filled, while the paths count 0 to 2 as in the file.
        const std::size_t first = out.children.size();
        out.children.resize(first + item.size());
        for (std::size_t i = 0; i < item.size(); ++i) ParseObject(item[i], itemPath.Index(i), out.children[first + i]);
      } else {
        throw LoadError(file, itemPath.String(),
                        "unknown key; expected one of id, name, active, layer, transform, behaviours, children, "
                        "template");
      }
    }
  }

  // Each part is overwritten on its own, so an instance that gives only a position keeps the
  // template's rotation and scale.
  void ParseTransform(const Json& in, const SourcePath& at, ObjectData& out) {
    const std::string path = at.String();
    if (!in.is_object()) throw LoadError::Expected(document_.file_, path, "an object", in);
    for (const auto& [key, item] : in.items()) {
      const std::string itemPath = JoinPath(path, key);
      if (key == "position") {
        reader_.Read(item, ShapeOf<Vec3>(), &out.position, itemPath);
      } else if (key == "rotation") {
        reader_.Read(item, ShapeOf<Quat>(), &out.rotation, itemPath);
      } else if (key == "scale") {
        // A single number scales all axes alike: 2 becomes (2, 2, 2).
        if (item.is_number()) {
          float uniform = 1.0f;
          reader_.Read(item, ShapeOf<float>(), &uniform, itemPath);
          out.scale = Vec3(uniform);
        } else {
          reader_.Read(item, ShapeOf<Vec3>(), &out.scale, itemPath);
        }
      } else {
        throw LoadError(document_.file_, itemPath, "unknown key; expected position, rotation or scale");
      }
    }
  }

  // Behaviours before `inherited` came from a template: an entry of one of
  // their classes adds its fields as a later layer instead of adding a behaviour.
  void ParseBehaviours(const Json& in, const SourcePath& path, ObjectData& out, std::size_t inherited) {
    const std::string& file = document_.file_;
    if (!in.is_array()) throw LoadError::Expected(file, path.String(), "an array of behaviours", in);
    // Catches a class listed twice in this array, which is an error even if the first entry was
    // merged into a template's behaviour.
    std::unordered_set<const ClassInfo*> listed;
    for (std::size_t i = 0; i < in.size(); ++i) {
      const Json& entry = in[i];
      const SourcePath entryPath = path.Index(i);
      if (!entry.is_object()) {
        throw LoadError::Expected(file, entryPath.String(), "an object with a \"class\"", entry);
      }
      const ClassInfo& info = BehaviourClass(entry, entryPath);
      if (!listed.insert(&info).second) {
        throw LoadError(file, entryPath.String(),
                        "duplicate behaviour " + info.name + "; an object holds at most one behaviour of each class");
      }
      auto existing = std::find_if(out.behaviours.begin(), out.behaviours.end(),
                                   [&](const BehaviourData& b) { return b.info == &info; });
      // Valid only until the next emplace_back, so it is found again for each entry.
      BehaviourData* behaviour = nullptr;
      if (existing != out.behaviours.end()) {
        if (static_cast<std::size_t>(existing - out.behaviours.begin()) >= inherited) {
          throw LoadError(file, entryPath.String(),
                          "duplicate behaviour " + info.name + "; an object holds at most one behaviour of each class");
        }
        behaviour = &*existing;
      } else {
        behaviour = &out.behaviours.emplace_back();
        behaviour->info = &info;
        behaviour->path = entryPath;
      }
      for (const auto& [key, item] : entry.items()) {
        const SourcePath itemPath = entryPath.Key(key);
        if (key == "class") continue;
        if (key == "enabled") {
          if (!item.is_boolean()) throw LoadError::Expected(file, itemPath.String(), "true or false", item);
          // The flag has no layers: a value given here replaces the template's at once.
          behaviour->enabled = item.get<bool>();
          continue;
        }
        // Keeps a pointer to the JSON value, not a copy, for Check to read later. If a template
        // gives a speed of 5 and the instance 8, both stay in the list and the later one wins.
        behaviour->fields.push_back(FieldValue{key, &item, own_, file, itemPath});
      }
    }
  }

  // Accepts a class only if it has a cast from Object, derives from Behaviour and can be made by
  // default. Fits and Check rely on this and call `create` and `fromObject` without testing them.
  const ClassInfo& BehaviourClass(const Json& entry, const SourcePath& path) {
    const std::string& file = document_.file_;
    auto found = entry.find("class");
    if (found == entry.end()) throw LoadError(file, path.String(), "expected a \"class\", there is none");
    const std::string classPath = path.Key("class").String();
    if (!found->is_string()) throw LoadError::Expected(file, classPath, "a class name", *found);
    const std::string name = found->get<std::string>();
    const TypeRegistry& registry = TypeRegistry::Instance();
    const ClassInfo* info = registry.FindByName(name);
    if (info == nullptr) {
      throw LoadError(file, classPath, "unknown class " + Quoted(name) + "; expected a registered behaviour class");
    }
    if (info->fromObject == nullptr || !registry.IsAssignable(info->id, TypeOf<Behaviour>())) {
      throw LoadError(file, classPath, "expected a behaviour class, " + Quoted(name) + " is not one");
    }
    if (!info->create) {
      throw LoadError(file, classPath,
                      "expected a behaviour class that can be made, " + Quoted(name) +
                          " is abstract or has no default constructor");
    }
    return *info;
  }

  // Copies the template's root and everything below it into `out`. The count comes before the
  // copy, so a tree over the limit is refused without being made.
  void Instance(const Json& key, const SourcePath& at, ObjectData& out) {
    const std::string& file = document_.file_;
    if (!templates_) throw LoadError(file, at.String(), "template instances are not allowed here");
    if (!key.is_string() || !IsValidAssetKey(key.get<std::string>())) {
      throw LoadError::Expected(file, at.String(), "the key of a template file", key);
    }
    std::shared_ptr<const SceneDocument> source = templates_(key.get<std::string>(), file, at.String());
    // The instance's own root was counted where it is written.
    CountObjects(source->ObjectCount() - 1, at);
    // The copied fields point into the template's JSON, so this document must hold the template as
    // long as it lives. Templates nested deeper are held by `source` in the same way.
    document_.templates_.push_back(source);
    ScopeMap scopes;
    out = source->Roots().front();
    Rescope(out, scopes);
  }

  // A copied template tree answers in scopes of its own, one per instance.
  void Rescope(ObjectData& object, ScopeMap& scopes) {
    // Each old scope gets one new scope, made when first met and reused for the whole tree, so ids
    // and the fields that refer to them stay together. Two instances of one template can then both
    // hold the id "door" without a clash, and the scopes of nested instances stay apart.
    auto remap = [&](const IdScope* scope) {
      auto [found, added] = scopes.try_emplace(scope, nullptr);
      if (added) found->second = document_.scopes_.emplace_back(std::make_unique<IdScope>()).get();
      return found->second;
    };
    for (auto& [scope, id] : object.ids) scope = remap(scope);
    for (BehaviourData& behaviour : object.behaviours) {
      for (FieldValue& field : behaviour.fields) field.scope = remap(field.scope);
    }
    for (ObjectData& child : object.children) Rescope(child, scopes);
  }

  // Stores the address of each object, so the tree must not move or grow afterwards. It also
  // counts the objects, copied ones included; Instance uses that total when another file instances
  // this one.
  void RegisterIds(ObjectData& object) {
    ++document_.objectCount_;
    for (auto& [scope, id] : object.ids) {
      // emplace leaves the first holder in place, so the message can name the paths of both
      // objects.
      auto [found, added] = scope->objects.emplace(id, &object);
      if (!added) {
        throw LoadError(object.file, object.path.Key("id").String(),
                        "duplicate id " + Quoted(id) + "; ids must be unique within the file (" +
                            found->second->path.String() + " has it too)");
      }
    }
    for (ObjectData& child : object.children) RegisterIds(child);
  }

  // Reads every field into a scratch instance: the same reader the build uses,
  // so a document that passes here builds without data errors.
  void Check(const ObjectData& object) {
    for (const BehaviourData& behaviour : object.behaviours) {
      // One scratch serves the whole behaviour, so an override is read on top of the template's
      // value, in the order of `fields`.
      std::unique_ptr<Object> scratch = behaviour.info->create();
      void* self = behaviour.info->fromObject(*scratch);
      const std::vector<AuthoredField> fields = AuthoredFieldsOf(*behaviour.info, self);
      for (const FieldValue& field : behaviour.fields) {
        // Made anew for each field, because the fields of one behaviour can come from different
        // files and resolve in different scopes.
        ReferenceCheck check(*field.scope, field.file);
        ValueReader(field.file, &check)
            .ReadField(*behaviour.info, fields, field.name, *field.value, field.path.String());
      }
    }
    for (const ObjectData& child : object.children) Check(child);
  }

  // An instance of a template with 50 objects counts 1 in ParseObject and 49 in Instance. A total
  // of exactly 200000 passes, 200001 is refused.
  void CountObjects(std::size_t count, const SourcePath& at) {
    made_ += count;
    if (made_ > SceneDocument::kMaxObjects) {
      throw LoadError(document_.file_, at.String(),
                      "expected at most " + std::to_string(SceneDocument::kMaxObjects) +
                          " objects in one file, counting those its templates make; this one makes more");
    }
  }

  SceneDocument& document_;
  const SceneDocument::TemplateSource& templates_;
  ValueReader reader_;
  IdScope* own_ = nullptr;
  // Runs ahead of objectCount_, which is known only once the tree is complete, so that the limit
  // can stop the parse midway.
  std::size_t made_ = 0;
};

std::shared_ptr<const SceneDocument> SceneDocument::Parse(Json json, std::string file, Kind kind,
                                                          const TemplateSource& templates) {
  auto document = std::make_shared<SceneDocument>();
  document->file_ = std::move(file);
  document->kind_ = kind;
  // Moved to its final place before the parser runs, since the fields will point into it.
  document->json_ = std::move(json);
  DocumentParser(*document, templates).Run();
  return document;
}

std::shared_ptr<const SceneDocument> SceneDocument::ParseText(std::string_view text, std::string file, Kind kind,
                                                              const TemplateSource& templates) {
  // Must come before the next statement, which moves `file` away.
  Json json = ParseAssetJson(text, file);
  return Parse(std::move(json), std::move(file), kind, templates);
}

namespace {
// Templates instanced while one file is read: each is parsed once, and a
// template that reaches itself again is refused.
struct FileTemplates {
  std::filesystem::path root;
  // Keys being read at this moment, outermost first. ReadFile starts the list with its own key, so
  // a template that instances the top file is refused too.
  std::vector<std::string> reading;
  std::unordered_map<std::string, std::shared_ptr<const SceneDocument>> parsed;

  std::shared_ptr<const SceneDocument> Get(const std::string& key, const std::string& file, const std::string& path) {
    if (auto found = parsed.find(key); found != parsed.end()) return found->second;
    // If a holds b and b holds a, the list is a, b when a is asked for again, and the message ends
    // in a -> b -> a.
    if (std::find(reading.begin(), reading.end(), key) != reading.end()) {
      std::string chain;
      for (const std::string& step : reading) chain += step + " -> ";
      throw LoadError(file, path, "expected a template that does not contain itself: " + chain + key);
    }
    std::error_code error;
    // With an error_code the test returns false instead of throwing, so a path that cannot be
    // examined is reported as a missing file.
    if (!std::filesystem::is_regular_file(root / key, error)) {
      throw LoadError(file, path,
                      "expected the key of an existing template file, there is none at " + (root / key).string());
    }
    reading.push_back(key);
    // Nested templates come back to Get on this same object, so they share its cache and its
    // chain.
    auto document = SceneDocument::ParseText(
        ReadAssetText(root, key), key, SceneDocument::Kind::Template,
        [this](const std::string& k, const std::string& f, const std::string& p) { return Get(k, f, p); });
    reading.pop_back();
    // Entered only when complete, so a hit in `parsed` cannot be part of a loop.
    parsed.emplace(key, document);
    return document;
  }
};
}  // namespace

std::shared_ptr<const SceneDocument> SceneDocument::ReadFile(const std::filesystem::path& root, const std::string& key,
                                                             Kind kind) {
  // The cache ends with this call. Documents that instanced a template share its ownership and do
  // not need the cache afterwards.
  FileTemplates templates{root, {key}, {}};
  return ParseText(ReadAssetText(root, key), key, kind,
                   [&templates](const std::string& k, const std::string& f, const std::string& p) {
                     return templates.Get(k, f, p);
                   });
}

const ObjectData* SceneDocument::FindById(std::string_view id) const {
  // Holds only the ids written in this file; an id that exists only inside a copied template gives
  // null.
  const auto& objects = scopes_.front()->objects;
  auto found = objects.find(std::string(id));
  return found == objects.end() ? nullptr : found->second;
}

}  // namespace platform
