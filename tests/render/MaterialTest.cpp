/*
 * Checks how mesh renderers share materials, report bounds, survive cloning and appear in
 * reflection, using an engine but no window. Renderers with equal descriptions are expected to
 * hold one and the same material, so a change made through one renderer's SharedMaterial is seen
 * through the others. The MeshRendererTest cases build their objects with MakeRenderer in an
 * engine that is new for each test, while the RenderReflection cases look classes up by name in
 * the TypeRegistry singleton.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"

namespace platform {
namespace {

MaterialDescription Colored(Vec4 color) {
  MaterialDescription description;
  description.color = color;
  return description;
}

class MeshRendererTest : public ::testing::Test {
 protected:
  MeshRenderer& MakeRenderer(const MaterialDescription& description, MeshShape shape = MeshShape::Box) {
    auto& renderer = engine_.CreateGameObject("Shape").AddBehaviour<MeshRenderer>();
    renderer.SetShape(shape);
    renderer.SetDescription(description);
    return renderer;
  }

  Engine engine_;
};

TEST_F(MeshRendererTest, EqualDescriptionsShareOneMaterial) {
  MeshRenderer& a = MakeRenderer(Colored({1, 0, 0, 1}));
  // The sphere shows that the shape plays no part in the match: a and b share a material though
  // their meshes differ, while c differs in colour alone and gets its own.
  MeshRenderer& b = MakeRenderer(Colored({1, 0, 0, 1}), MeshShape::Sphere);
  MeshRenderer& c = MakeRenderer(Colored({0, 1, 0, 1}));
  EXPECT_EQ(a.SharedMaterial(), b.SharedMaterial());
  EXPECT_NE(a.SharedMaterial(), c.SharedMaterial());
  EXPECT_EQ(c.SharedMaterial()->Color(), Vec4(0, 1, 0, 1));
}

TEST_F(MeshRendererTest, ScrollingTheSharedOffsetMovesEveryUser) {
  MaterialDescription water = Colored({0, 0, 1, 0.8f});
  water.texture = "water.png";
  MeshRenderer& a = MakeRenderer(water, MeshShape::Plane);
  MeshRenderer& b = MakeRenderer(water, MeshShape::Plane);
  const int baseMap = Material::PropertyToId("_BaseMap");
  // Both names must give one id, so that an offset set under either moves the same texture; an
  // unrelated name gets an id of its own, the same on each call.
  EXPECT_EQ(Material::PropertyToId("_MainTex"), baseMap);
  EXPECT_EQ(Material::MainTextureId(), baseMap);
  EXPECT_NE(Material::PropertyToId("_DetailMap"), baseMap);
  EXPECT_EQ(Material::PropertyToId("_DetailMap"), Material::PropertyToId("_DetailMap"));

  // Written through a and read through b, under the _BaseMap id on one side and as the main
  // texture on the other.
  a.SharedMaterial()->SetTextureOffset(baseMap, {0.2f, -0.2f});
  EXPECT_EQ(b.SharedMaterial()->MainTextureOffset(), Vec2(0.2f, -0.2f));
  // Other properties keep their own placement.
  EXPECT_EQ(b.SharedMaterial()->TextureOffset(Material::PropertyToId("_DetailMap")), Vec2(0.0f));
  // The colour's alpha of 0.8 is below 1, which must be enough to make the material transparent.
  EXPECT_TRUE(a.SharedMaterial()->IsTransparent());
}

TEST_F(MeshRendererTest, MaterialsLastAsLongAsSomeoneHoldsThem) {
  MaterialLibrary library;
  auto held = library.Get(Colored({0.3f, 0.3f, 0.3f, 1}));
  { auto passing = library.Get(Colored({0.4f, 0.4f, 0.4f, 1})); }
  // Two materials were made, but `passing` has left its scope, so only the held one counts: the
  // library must not keep materials alive by itself.
  EXPECT_EQ(library.LiveCount(), 1u);
  EXPECT_EQ(library.Get(Colored({0.3f, 0.3f, 0.3f, 1})), held);
}

TEST_F(MeshRendererTest, ClonesKeepShapeMaterialAndEnabledFlag) {
  MeshRenderer& original = MakeRenderer(Colored({0.9f, 0.1f, 0.4f, 1}), MeshShape::Torus);
  original.SetCastsBlobShadow(true);
  original.SetEnabled(false);
  GameObject& clone = Instantiate(original.GetGameObject());
  auto* copied = clone.GetBehaviour<MeshRenderer>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Shape(), MeshShape::Torus);
  EXPECT_TRUE(copied->CastsBlobShadow());
  EXPECT_FALSE(copied->Enabled());
  // The clone must hold the very same material, not an equal copy.
  EXPECT_EQ(copied->SharedMaterial(), original.SharedMaterial());
}

TEST_F(MeshRendererTest, WorldBoundsFollowTheTransform) {
  MeshRenderer& renderer = MakeRenderer(Colored({1, 1, 1, 1}), MeshShape::Cylinder);
  renderer.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
  renderer.GetTransform().SetLocalScale({2.0f, 0.5f, 2.0f});
  const Bounds bounds = renderer.WorldBounds();
  // The cylinder's half sizes are 0.5, 1 and 0.5; times the scale of 2, 0.5 and 2 they give
  // extents of 1, 0.5 and 1.
  EXPECT_NEAR(glm::distance(bounds.center, Vec3(1, 2, 3)), 0.0f, 1e-5f);
  EXPECT_NEAR(bounds.extents.x, 1.0f, 1e-5f);
  EXPECT_NEAR(bounds.extents.y, 0.5f, 1e-5f);
}

struct RegisteredClass {
  const char* name;
  std::vector<const char*> fields;
};

TEST(RenderReflection, BehavioursRegisterTheirAuthoredFields) {
  const RegisteredClass classes[] = {
      {"MeshRenderer", {"shape", "color", "texture", "textureOffset", "textureScale", "castsBlobShadow"}},
      {"Camera",
       {"mainCamera", "orthographic", "fieldOfView", "orthographicSize", "nearClipPlane", "farClipPlane",
        "backgroundColor"}},
      {"DirectionalLight", {"color", "intensity", "ambientColor"}},
  };
  for (const RegisteredClass& expected : classes) {
    const ClassInfo* info = TypeRegistry::Instance().FindByName(expected.name);
    ASSERT_NE(info, nullptr) << expected.name;
    ASSERT_TRUE(info->create) << expected.name;
    EXPECT_TRUE(TypeRegistry::Instance().IsAssignable(info->id, TypeOf<Behaviour>()));
    // Equal sizes are required first, so the loop below cannot index past info->fields and an
    // extra field fails the test. Names are then compared by position, so the order of
    // registration counts too.
    ASSERT_EQ(info->fields.size(), expected.fields.size()) << expected.name;
    for (std::size_t i = 0; i < expected.fields.size(); ++i) EXPECT_EQ(info->fields[i].name, expected.fields[i]);
  }
}

TEST(RenderReflection, ShapeIsWrittenThroughItsUnderlyingNumber) {
  const ClassInfo* info = TypeRegistry::Instance().FindByName("MeshRenderer");
  ASSERT_NE(info, nullptr);
  const FieldInfo* shape = info->FindField("shape");
  ASSERT_NE(shape, nullptr);
  // The outer `shape` is the field of that name, the inner one describes the field's type; it must
  // be an enum before writeEnum is used.
  ASSERT_EQ(shape->shape->kind, ShapeKind::Enum);
  Engine engine;
  auto& renderer = engine.CreateGameObject("Shape").AddBehaviour<MeshRenderer>();
  // The value goes straight to the field's address inside the renderer as a 64-bit integer,
  // without a call to SetShape here.
  shape->shape->writeEnum(shape->address(&renderer), static_cast<std::int64_t>(MeshShape::Capsule));
  EXPECT_EQ(renderer.Shape(), MeshShape::Capsule);
}

}  // namespace
}  // namespace platform
