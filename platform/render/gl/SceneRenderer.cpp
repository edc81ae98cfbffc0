/*
 * Draws what one camera sees, starting from the live mesh renderers and ending in instanced GL
 * calls. Draw clears the target, then has Collect sort visible renderers into groups by shape and
 * material and copy their instances back to back into one array. That array goes up to the shared
 * instance buffer, and each group remembers where its own run begins. DrawGroups then runs twice,
 * for opaque and for see-through materials, with DrawShadows in between. Groups and buffer
 * capacities outlive the frame, while instances, blobs and statistics are rebuilt.
 */
#include "platform/render/gl/SceneRenderer.h"

#include <algorithm>
#include <cstdint>
#include <glm/gtc/matrix_inverse.hpp>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"

namespace platform::gl {

namespace {

// A matrix attribute takes one location per column, so aModel fills 3 to 6 and aNormalMatrix 7 to
// 9. The constructor and BindInstances use the same numbers and must change together with these.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
uniform mat4 uClipFromWorld;
uniform vec2 uTextureOffset;
uniform vec2 uTextureScale;
out vec3 vNormal;
out vec2 vUv;
void main() {
  gl_Position = uClipFromWorld * (aModel * vec4(aPosition, 1.0));
  vNormal = aNormalMatrix * aNormal;
  vUv = aUv * uTextureScale + uTextureOffset;
}
)";

// uLightDirection points the way the light travels, hence the minus sign, and must have unit
// length. The normal is normalized again because interpolation between vertices shortens it. A
// surface facing away from the light gets the ambient part alone, and alpha is left unlit.
constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 oColor;
void main() {
  vec4 albedo = uColor * texture(uTexture, vUv);
  float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
  oColor = vec4(albedo.rgb * (uAmbient + uLightColor * diffuse), albedo.a);
}
)";

// A unit quad laid flat on the ground; each instance is (centre, radius).
constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aBlob;
uniform mat4 uClipFromWorld;
out vec2 vCorner;
void main() {
  vCorner = aCorner;
  vec3 world = aBlob.xyz + vec3(aCorner.x, 0.0, aCorner.y) * aBlob.w;
  gl_Position = uClipFromWorld * vec4(world, 1.0);
}
)";

// Full strength holds out to 0.35 of the radius and fades to nothing at 1, so the quad's corners,
// at about 1.41, stay invisible and the square looks round. Halfway, at 0.675, smoothstep gives
// 0.5 and alpha is 0.225.
constexpr const char* kShadowFragment = R"(#version 330 core
in vec2 vCorner;
out vec4 oColor;
void main() {
  float fade = 1.0 - smoothstep(0.35, 1.0, length(vCorner));
  oColor = vec4(0.0, 0.0, 0.0, 0.45 * fade);
}
)";

// Height in world units added above the mesh's lowest point, so that the blob does not lie in the
// same plane as the ground.
constexpr float kShadowLift = 0.02f;

// A soft disc at the height of the mesh's lowest vertex (the feet of whatever
// stands on the ground), a little wider than the mesh. The
// box around a turned shape reaches lower and wider than the shape does, which
// would sink the blob into the ground; only the few objects with a blob pay
// for the exact answer.
Vec4 BlobUnder(const MeshData& mesh, const Mat4& model) {
  // Both start at the opposite extreme, so the first vertex replaces them. It has to be lowest()
  // for the maximum, since min() of a float is a tiny positive number.
  Vec3 low{std::numeric_limits<float>::max()};
  Vec3 high{std::numeric_limits<float>::lowest()};
  for (const MeshVertex& vertex : mesh.vertices) {
    const Vec3 world = Vec3(model * Vec4(vertex.position, 1.0f));
    low = glm::min(low, world);
    high = glm::max(high, world);
  }
  const Vec3 centre = (low + high) * 0.5f;
  // The wider horizontal side counts in full, not halved: a mesh 2 wide and 1 deep gets a radius
  // of 1.6 where its half width is 1. The faded rim takes up much of that excess.
  const float radius = std::max(high.x - low.x, high.z - low.z) * 0.8f;
  return {centre.x, low.y + kShadowLift, centre.z, radius};
}

}  // namespace

// Equal keys hash alike, which is what the map needs. Different keys may collide, and GroupKey's
// equality then tells them apart.
std::size_t SceneRenderer::GroupKeyHash::operator()(const GroupKey& key) const noexcept {
  return std::hash<const Material*>{}(key.material) * 31u + static_cast<std::size_t>(key.shape);
}

// Needs a current GL context, since the member initializers already compile shaders and make
// buffers. The texture cache is kept by pointer and must outlive the renderer. Shape values serve
// as indices into meshes_, so they have to run from 0 to kMeshShapeCount - 1.
SceneRenderer::SceneRenderer(TextureCache& textures)
    : textures_(&textures),
      meshProgram_(kMeshVertex, kMeshFragment),
      shadowProgram_(kShadowVertex, kShadowFragment),
      instanceBuffer_(MakeBuffer()),
      shadowVertexArray_(MakeVertexArray()),
      shadowQuad_(MakeBuffer()),
      shadowInstances_(MakeBuffer()) {
  for (int i = 0; i < kMeshShapeCount; ++i) {
    const MeshData& data = ShapeMesh(static_cast<MeshShape>(i));
    GpuMesh& mesh = meshes_[static_cast<std::size_t>(i)];
    mesh.vertexArray = MakeVertexArray();
    mesh.vertices = MakeBuffer();
    mesh.indices = MakeBuffer();
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    glBindVertexArray(mesh.vertexArray.Id());
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.Id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    // The vertex array records the index buffer binding, so this has to happen while it is bound.
    // That is why DrawGroups can draw after binding the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.Id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // Seven columns, four of the model matrix and three of the normal matrix, advance once per
    // instance instead of once per vertex. Their pointers are left unset here, because they depend
    // on the group; BindInstances sets them before each draw.
    for (GLuint column = 3; column < 10; ++column) {
      glEnableVertexAttribArray(column);
      glVertexAttribDivisor(column, 1);
    }
  }

  // Two triangles spanning -1 to 1 on both axes, so a blob's radius is half the side of its
  // square.
  const float quad[] = {-1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f};
  glBindVertexArray(shadowVertexArray_.Id());
  glBindBuffer(GL_ARRAY_BUFFER, shadowQuad_.Id());
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  // An attribute pointer captures the buffer bound at that moment, so the instance buffer must
  // replace the quad's before attribute 1 is described. DrawShadows may later resize the storage,
  // as the buffer's name stays the same.
  glBindBuffer(GL_ARRAY_BUFFER, shadowInstances_.Id());
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vec4), nullptr);
  glVertexAttribDivisor(1, 1);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void SceneRenderer::Collect(const FrustumPlanes& planes) {
  // Only the instances go; the groups and their index stay, so a steady scene reuses the vectors'
  // memory from frame to frame.
  for (Group& group : groups_) group.instances.clear();
  shadows_.clear();
  for (MeshRenderer* renderer : MeshRenderer::All()) {
    if (!renderer->IsActiveAndEnabled()) continue;
    const Mat4 model = renderer->GetTransform().LocalToWorldMatrix();
    const MeshData& mesh = ShapeMesh(renderer->Shape());
    const Bounds bounds = Bounds::FromMinMax(mesh.boundsMin, mesh.boundsMax).Transformed(model);
    // Done before the culling test, because an object just outside the view can still have its
    // blob inside it.
    if (renderer->CastsBlobShadow()) {
      shadows_.push_back(BlobUnder(mesh, model));
    }
    if (!TestPlanesAabb(planes, bounds)) {
      ++stats_.culled;
      continue;
    }
    const std::shared_ptr<Material>& material = renderer->SharedMaterial();
    const GroupKey key{renderer->Shape(), material.get()};
    auto found = groupIndex_.find(key);
    if (found == groupIndex_.end()) {
      // The size before push_back is the index the new group is about to get, so these two
      // statements must keep their order. The group's shared_ptr keeps the material alive for as
      // long as its address serves as a key.
      found = groupIndex_.emplace(key, groups_.size()).first;
      groups_.push_back({renderer->Shape(), material, {}, 0});
    }
    // The inverse transpose keeps normals perpendicular to a surface under uneven scale: a scale
    // of (2, 1, 1) turns into (0.5, 1, 1) for normals. Their length may change, which the fragment
    // shader evens out.
    groups_[found->second].instances.push_back({model, glm::inverseTranspose(glm::mat3(model))});
  }

  // Groups nobody drew this frame go, so a freed material's address can never
  // be mistaken for a new one.
  const auto before = groups_.size();
  std::erase_if(groups_, [](const Group& group) { return group.instances.empty(); });
  // Erasing shifts the later groups down, so the stored indices are stale. With three groups and
  // the middle one gone, the third moves from 2 to 1.
  if (groups_.size() != before) {
    groupIndex_.clear();
    for (std::size_t i = 0; i < groups_.size(); ++i)
      groupIndex_.emplace(GroupKey{groups_[i].shape, groups_[i].material.get()}, i);
  }

  // Lays the groups' instances end to end so that one upload serves both mesh passes. Groups of 3
  // and 5 instances start at 0 and 3.
  frameInstances_.clear();
  for (Group& group : groups_) {
    group.firstInstance = frameInstances_.size();
    frameInstances_.insert(frameInstances_.end(), group.instances.begin(), group.instances.end());
  }
  stats_.instances = static_cast<int>(frameInstances_.size());
}

// Points the instance attributes at a group's first instance, because GL 3.3 draw calls take no
// base instance. The mesh's vertex array and the instance buffer must both be bound. An Instance
// is 100 bytes, so for firstInstance 3 the model columns start at bytes 300, 316, 332 and 348, and
// the normal columns at 364, 376 and 388.
void SceneRenderer::BindInstances(std::size_t firstInstance) {
  const std::size_t base = firstInstance * sizeof(Instance);
  for (GLuint column = 0; column < 4; ++column) {
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + offsetof(Instance, model) + column * sizeof(Vec4)));
  }
  for (GLuint column = 0; column < 3; ++column) {
    glVertexAttribPointer(7 + column, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + offsetof(Instance, normal) + column * sizeof(Vec3)));
  }
}

void SceneRenderer::DrawGroups(const Mat4& clipFromWorld, const Lighting& lighting, bool transparent) {
  meshProgram_.Use();
  ShaderProgram::Set(meshProgram_.Uniform("uClipFromWorld"), clipFromWorld);
  ShaderProgram::Set(meshProgram_.Uniform("uLightDirection"), lighting.direction);
  ShaderProgram::Set(meshProgram_.Uniform("uLightColor"), lighting.color);
  ShaderProgram::Set(meshProgram_.Uniform("uAmbient"), lighting.ambient);
  ShaderProgram::Set(meshProgram_.Uniform("uTexture"), 0);
  const GLint color = meshProgram_.Uniform("uColor");
  const GLint offset = meshProgram_.Uniform("uTextureOffset");
  const GLint scale = meshProgram_.Uniform("uTextureScale");
  glActiveTexture(GL_TEXTURE0);
  // This binding is not part of a vertex array, so it survives the switches in the loop and
  // BindInstances reads it for each group.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.Id());
  for (const Group& group : groups_) {
    if (group.material->IsTransparent() != transparent) continue;
    const GpuMesh& mesh = meshes_[static_cast<std::size_t>(group.shape)];
    glBindVertexArray(mesh.vertexArray.Id());
    BindInstances(group.firstInstance);
    ShaderProgram::Set(color, group.material->Color());
    ShaderProgram::Set(offset, group.material->MainTextureOffset());
    ShaderProgram::Set(scale, group.material->MainTextureScale());
    glBindTexture(GL_TEXTURE_2D, textures_->Get(group.material->Texture(), TextureWrap::Repeat).id);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(group.instances.size()));
    ++stats_.drawCalls;
  }
}

void SceneRenderer::DrawShadows(const Mat4& clipFromWorld) {
  if (shadows_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, shadowInstances_.Id());
  // Doubling spares a new allocation for small rises: 5 blobs reserve room for 10, and the 11th
  // reallocates. The null data only reserves storage, which the next call fills from the start.
  if (shadows_.size() > shadowCapacity_) {
    shadowCapacity_ = shadows_.size() * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadowCapacity_ * sizeof(Vec4)), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(shadows_.size() * sizeof(Vec4)), shadows_.data());
  shadowProgram_.Use();
  ShaderProgram::Set(shadowProgram_.Uniform("uClipFromWorld"), clipFromWorld);
  glBindVertexArray(shadowVertexArray_.Id());
  // Culling is off so that the flat quad shows whichever way it winds. Depth is still tested, so
  // meshes in front hide a blob, but not written, so overlapping blobs blend.
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // A negative offset pulls the blob towards the viewer in depth, which helps it win against the
  // ground just beneath it.
  glPolygonOffset(-1.0f, -1.0f);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(shadows_.size()));
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  stats_.shadows = static_cast<int>(shadows_.size());
  ++stats_.drawCalls;
}

void SceneRenderer::Draw(const Camera* camera, glm::ivec2 viewport) {
  stats_ = {};
  glViewport(0, 0, viewport.x, viewport.y);
  const Vec4 background = camera != nullptr ? camera->BackgroundColor() : Vec4(0.1f, 0.1f, 0.12f, 1.0f);
  glClearColor(background.r, background.g, background.b, background.a);
  // glClear obeys the depth mask, so writes must be on or the old depth would stay.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (camera == nullptr) return;

  const Mat4 clipFromWorld = camera->ClipFromWorldMatrix();
  Collect(CalculateFrustumPlanes(clipFromWorld));

  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.Id());
  // Grows by half again, with a floor of 256: 100 instances reserve 256 and 300 reserve 450. The
  // capacity counts instances, not bytes.
  if (frameInstances_.size() > instanceCapacity_) {
    instanceCapacity_ = std::max<std::size_t>(frameInstances_.size() * 3 / 2, 256);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)), nullptr,
                 GL_STREAM_DRAW);
  }
  if (!frameInstances_.empty()) {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(frameInstances_.size() * sizeof(Instance)),
                    frameInstances_.data());
  }

  Lighting lighting{glm::normalize(LightingDefaults::kDirection),
                    LightingDefaults::kColor * LightingDefaults::kIntensity, LightingDefaults::kAmbient};
  // The light of the camera's own engine, not of whichever engine made one first.
  const DirectionalLight* light =
      camera->HasOwner() ? DirectionalLight::Current(camera->GetGameObject().GetEngine()) : nullptr;
  // A light in the scene replaces all three defaults, the ambient colour included. The direction
  // is normalized here because the shader relies on unit length.
  if (light != nullptr) {
    lighting = {glm::normalize(light->Direction()), light->Color() * light->Intensity(), light->AmbientColor()};
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Meshes turn clockwise on screen: the camera's z flip mirrors the world.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  // Opaque meshes fill the depth buffer first, so the blobs and see-through meshes that follow are
  // hidden behind them. The last pass writes no depth, so see-through surfaces do not cut each
  // other out.
  DrawGroups(clipFromWorld, lighting, false);
  DrawShadows(clipFromWorld);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawGroups(clipFromWorld, lighting, true);
  // Puts back depth writes, blending, bindings and winding for whatever draws next; depth testing
  // and culling stay on.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glFrontFace(GL_CCW);
}

}  // namespace platform::gl
