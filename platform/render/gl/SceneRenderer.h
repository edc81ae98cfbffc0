#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshShape.h"
#include "platform/render/gl/GlHandle.h"
#include "platform/render/gl/ShaderProgram.h"
#include "platform/render/gl/TextureCache.h"

namespace platform::gl {

struct SceneStats {
  int drawCalls = 0;
  int instances = 0;
  int culled = 0;
  int shadows = 0;
};

// Draws every active and enabled mesh renderer seen by a camera: renderers
// of one shape and one material go out together in one instanced draw
// call, opaque ones first, then the blob shadows, then the see-through ones.
class SceneRenderer {
 public:
  explicit SceneRenderer(TextureCache& textures);
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Clears the viewport to the camera's background and draws; with no camera
  // it only clears.
  void Draw(const Camera* camera, glm::ivec2 viewport);
  [[nodiscard]] const SceneStats& LastStats() const { return stats_; }

 private:
  struct Instance {
    Mat4 model;
    glm::mat3 normal;
  };
  static_assert(sizeof(Instance) == 25 * sizeof(float));

  struct GpuMesh {
    VertexArray vertexArray;
    Buffer vertices;
    Buffer indices;
    GLsizei indexCount = 0;
  };

  struct Group {
    MeshShape shape = MeshShape::Box;
    std::shared_ptr<Material> material;
    std::vector<Instance> instances;
    std::size_t firstInstance = 0;
  };

  struct GroupKey {
    MeshShape shape;
    const Material* material;
    friend bool operator==(const GroupKey&, const GroupKey&) = default;
  };
  struct GroupKeyHash {
    std::size_t operator()(const GroupKey& key) const noexcept;
  };

  struct Lighting {
    Vec3 direction;
    Vec3 color;
    Vec3 ambient;
  };

  void Collect(const FrustumPlanes& planes);
  void DrawGroups(const Mat4& clipFromWorld, const Lighting& lighting, bool transparent);
  void DrawShadows(const Mat4& clipFromWorld);
  void BindInstances(std::size_t firstInstance);

  TextureCache* textures_;
  ShaderProgram meshProgram_;
  ShaderProgram shadowProgram_;
  std::array<GpuMesh, kMeshShapeCount> meshes_;
  Buffer instanceBuffer_;
  std::size_t instanceCapacity_ = 0;
  VertexArray shadowVertexArray_;
  Buffer shadowQuad_;
  Buffer shadowInstances_;
  std::size_t shadowCapacity_ = 0;

  std::vector<Group> groups_;
  std::unordered_map<GroupKey, std::size_t, GroupKeyHash> groupIndex_;
  std::vector<Instance> frameInstances_;
  std::vector<Vec4> shadows_;
  SceneStats stats_;
};

}  // namespace platform::gl
