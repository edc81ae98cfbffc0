#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/SceneDocument.h"
#include "platform/assets/ValueReader.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjRef.h"

namespace platform {

// Makes the objects of a checked document a few at a time. Roots stay inactive
// while the build runs, so no hook runs on a half-built tree; Finish fills the
// object references and gives the roots their authored active flags inside one
// creation batch, so every object gets OnCreated before any gets OnStarted.
// Abandon (or destroying an unfinished builder) destroys what was made, and
// none of it has seen a hook.
class SceneBuilder {
 public:
  // Roots become roots of `scene`, or children of `parent` when it is given.
  SceneBuilder(Engine& engine, std::shared_ptr<const SceneDocument> document, Scene* scene,
               GameObject* parent = nullptr);
  ~SceneBuilder();
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;

  // Makes up to `budget` more objects (at least one); true once all exist.
  // Throws LoadError when the place it builds into has gone.
  bool Step(std::size_t budget);
  [[nodiscard]] std::size_t Built() const { return built_; }
  [[nodiscard]] std::size_t Total() const { return document_->ObjectCount(); }
  [[nodiscard]] float Progress() const;

  // Builds what is left, resolves references and activates. Throws LoadError,
  // in which case nothing was activated and Abandon still applies.
  std::vector<GameObject*> Finish();
  void Abandon();

 private:
  struct Pending {
    const ObjectData* data;
    ObjRef<GameObject> parent;
    bool isRoot;
  };
  struct Slot {
    const void* owner;     // the behaviour the slot lies in
    std::string relative;  // its path from the behaviour: "value.route[1].target"
    void* address;
    const TypeShape* shape;
    ObjectReference reference;
    const IdScope* scope;
    std::string file;
    std::string path;
  };
  class SlotRecorder;

  GameObject& Make(const Pending& pending);
  void AddBehaviour(GameObject& object, const BehaviourData& data);
  void Resolve(const Slot& slot);

  Engine& engine_;
  std::shared_ptr<ObjectLife> engineLife_ = engine_.Life();
  std::shared_ptr<const SceneDocument> document_;
  ObjRef<Scene> scene_;
  ObjRef<GameObject> parent_;
  bool hasParent_;
  std::vector<Pending> stack_;
  std::vector<std::pair<ObjRef<GameObject>, bool>> roots_;  // with the authored active flag
  std::unordered_map<const ObjectData*, ObjRef<GameObject>> made_;
  std::vector<Slot> slots_;
  std::size_t built_ = 0;
  bool finished_ = false;
};

}  // namespace platform
