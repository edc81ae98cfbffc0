#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/assets/Json.h"
#include "platform/assets/SourcePath.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/MathTypes.h"

namespace platform {

struct ObjectData;

// The local ids of one file (or of one template instance inside a file):
// object references resolve within the scope they were written in.
struct IdScope {
  std::unordered_map<std::string, const ObjectData*> objects;
};

// One authored field of a behaviour, with where it was written.
struct FieldValue {
  std::string name;
  const Json* value = nullptr;
  const IdScope* scope = nullptr;
  std::string file;
  SourcePath path;
};

struct BehaviourData {
  const ClassInfo* info = nullptr;
  bool enabled = true;
  // Read in order: a template's values first, then an instance's overrides of
  // the same fields, which merge into records and replace lists and leaves.
  std::vector<FieldValue> fields;
  SourcePath path;
};

struct ObjectData {
  std::string name = "Object";
  bool active = true;
  int layer = 0;
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 scale{1.0f};
  std::vector<BehaviourData> behaviours;
  std::vector<ObjectData> children;
  std::string file;
  SourcePath path;
  // The ids this object answers to, each in its scope.
  std::vector<std::pair<IdScope*, std::string>> ids;

  [[nodiscard]] const BehaviourData* FindBehaviour(std::string_view className) const;
};

// A scene or template file read and checked: every class is known and
// creatable, every field value has the right form, every reference names an
// object (and behaviour) of the file. Building it can then not fail on data.
class SceneDocument {
 public:
  enum class Kind { Scene, Template };
  // Gives the parsed template of a key, for template instances inside a file.
  using TemplateSource = std::function<std::shared_ptr<const SceneDocument>(
      const std::string& key, const std::string& file, const std::string& path)>;

  // All three throw LoadError. Without a source, template instances are refused.
  // The most objects one file may make, counting those its template instances
  // copy in: a chain of templates multiplies, and a few nested instances of
  // instances would otherwise make millions.
  static constexpr std::size_t kMaxObjects = 200000;

  static std::shared_ptr<const SceneDocument> Parse(Json json, std::string file, Kind kind,
                                                    const TemplateSource& templates = {});
  static std::shared_ptr<const SceneDocument> ParseText(std::string_view text, std::string file, Kind kind,
                                                        const TemplateSource& templates = {});
  // Reads `key` under `root`; template instances are read from the same root.
  static std::shared_ptr<const SceneDocument> ReadFile(const std::filesystem::path& root, const std::string& key,
                                                       Kind kind);

  [[nodiscard]] const std::string& File() const { return file_; }
  [[nodiscard]] Kind GetKind() const { return kind_; }
  [[nodiscard]] const std::vector<ObjectData>& Roots() const { return roots_; }
  [[nodiscard]] std::size_t ObjectCount() const { return objectCount_; }
  // An object by its id in the file's own scope.
  [[nodiscard]] const ObjectData* FindById(std::string_view id) const;

 private:
  friend class DocumentParser;

  std::string file_;
  Kind kind_ = Kind::Scene;
  Json json_;
  std::vector<ObjectData> roots_;
  std::vector<std::unique_ptr<IdScope>> scopes_;                 // [0] is the file's own
  std::vector<std::shared_ptr<const SceneDocument>> templates_;  // keeps instanced templates' JSON alive
  std::size_t objectCount_ = 0;
};

}  // namespace platform
