/*
 * Checks that entities can be authored as scene text and that the authored values reach the ECS
 * pools. The scene tests that succeed share one path: Build turns the text into game objects,
 * StepPhysics lets BXEntity make its entity, and the pools are read through that entity. The step
 * has to come first, since a view has no entity before it. The other tests cover the type
 * registry, a misspelt field and cloning.
 */
#include <gtest/gtest.h>

#include "EntityTestSupport.h"
#include "framework/entities/BXEntityMappingService.h"
#include "framework/entities/RigidbodyRef.h"
#include "framework/entities/TagRefWrapper.h"
#include "platform/assets/SceneBuilder.h"
#include "platform/assets/SceneDocument.h"
#include "platform/core/Instantiate.h"
#include "platform/core/TypeRegistry.h"

namespace brevix::entities_test {
namespace {

class ComponentAuthoringTest : public EntityFixture {
 protected:
  // Returns the root objects, so a child such as Crown is reached through its parent. A parse or
  // build error leaves as an exception, which the misspelt-field test relies on.
  std::vector<platform::GameObject*> Build(std::string_view text) {
    auto document = platform::SceneDocument::ParseText(text, "test.json", platform::SceneDocument::Kind::Scene);
    platform::SceneBuilder builder(engine, document, engine.ActiveScene());
    return builder.Finish();
  }
};

// The wrapper goes by the underscored name that scene text uses, while the value field sits on its
// generic base. The null checks are ASSERTs because the lines after them dereference the pointers.
TEST_F(ComponentAuthoringTest, AWrapperIsRegisteredOverItsGenericBaseWithTheValueField) {
  const platform::TypeRegistry& registry = platform::TypeRegistry::Instance();
  const platform::ClassInfo* wrapper = registry.FindByName("_TestCraftPoint");
  ASSERT_NE(wrapper, nullptr);
  EXPECT_EQ(wrapper->id, platform::TypeOf<TestCraftPointWrapper>());
  ASSERT_TRUE(wrapper->create);
  const platform::ClassInfo* base = registry.FindByName("BXComponent<TestCraftPoint>");
  ASSERT_NE(base, nullptr);
  EXPECT_FALSE(base->create) << "only the wrappers are made";
  ASSERT_NE(base->FindField("value"), nullptr);
  EXPECT_EQ(base->FindField("value")->shape->id, platform::TypeOf<TestCraftPoint>());
  EXPECT_TRUE(registry.IsAssignable(wrapper->id, platform::TypeOf<IBXComponent>()));
  EXPECT_TRUE(registry.IsAssignable(wrapper->id, platform::TypeOf<platform::Behaviour>()));
}

// The text gives maxHP as 4 and leaves currentHP out, yet both must read 4, because the wrapper's
// completion hook fills it during setup. Crown has no behaviour of its own and is mapped through
// _mapChildren.
TEST_F(ComponentAuthoringTest, ASceneFileAuthorsTheEntityAndItsComponents) {
  const auto roots = Build(R"({
    "objects": [{
      "name": "Tree",
      "transform": {"position": [4, 0, 3]},
      "behaviours": [
        {"class": "BXEntity", "_mapChildren": true},
        {"class": "_TestCraftPoint", "value": {"maxHP": 4, "resourcesByPartCount": 2}},
        {"class": "_TestSpeed", "value": {"moveSpeed": 1.5}},
        {"class": "_TestMarker"}
      ],
      "children": [{"name": "Crown"}]
    }]
  })");
  ASSERT_EQ(roots.size(), 1u);
  platform::GameObject& tree = *roots.front();
  auto* view = tree.GetBehaviour<BXEntity>();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->MapChildren());

  StepPhysics();

  const platform::ecs::Entity entity = EntityOf(*view);
  const TestCraftPoint& point = World().GetPool<TestCraftPoint>().Get(entity);
  EXPECT_EQ(point.maxHP, 4.0f);
  EXPECT_EQ(point.currentHP, 4.0f);
  EXPECT_EQ(point.resourcesByPartCount, 2);
  EXPECT_EQ(World().GetPool<TestSpeed>().Get(entity).moveSpeed, 1.5f);
  EXPECT_TRUE(World().GetPool<TestMarker>().Has(entity));
  // Starts at -1 so that the comparison below cannot pass by chance if the lookup writes nothing.
  platform::ecs::Entity crownEntity = -1;
  EXPECT_TRUE(BXEntityMappingService::GetEntity(*tree.FindChild("Crown"), &World(), crownEntity));
  EXPECT_EQ(crownEntity, entity);
}

// The object refers to itself by its id, and the reference must resolve to the RigidBody on that
// object. Of the tag, the name is compared but not the id.
TEST_F(ComponentAuthoringTest, TheFrameworkWrappersAuthorTagsAndTheRigidBody) {
  const auto roots = Build(R"({
    "objects": [{
      "id": "player",
      "name": "Player",
      "behaviours": [
        {"class": "BXEntity"},
        {"class": "RigidBody", "isKinematic": true},
        {"class": "_RigidbodyRef", "value": {"instance": {"ref": "player"}}},
        {"class": "_TagRef", "value": {"tags": [{"name": "Player/Player", "id": "6d1c0f3e-7a7b-4a51-9c55-2f7b8e0f1a01"}]}}
      ]
    }]
  })");
  platform::GameObject& player = *roots.front();
  StepPhysics();

  const platform::ecs::Entity entity = EntityOf(*player.GetBehaviour<BXEntity>());
  EXPECT_EQ(World().GetPool<RigidbodyRef>().Get(entity).instance.Get(), player.GetBehaviour<platform::RigidBody>());
  const TagRef& tags = World().GetPool<TagRef>().Get(entity);
  ASSERT_EQ(tags.tags.size(), 1u);
  EXPECT_EQ(tags.tags.front().Name(), "Player/Player");
}

// The key moveSped has to stay misspelt, or there is nothing to refuse. Build itself throws, so no
// step is needed.
TEST_F(ComponentAuthoringTest, AFieldTheRecordDoesNotHaveIsRefusedByTheReader) {
  EXPECT_THROW(Build(R"({"objects": [{"behaviours": [
                   {"class": "BXEntity"}, {"class": "_TestSpeed", "value": {"moveSped": 1}}]}]})"),
               std::exception);
}

// The template is deactivated before its behaviours are added, so it makes no entity. Its value is
// set before Instantiate so that the clone carries 2.
TEST_F(ComponentAuthoringTest, ACloneGetsItsOwnEntityWithTheAuthoredValues) {
  platform::GameObject& original = engine.CreateGameObject("Template");
  original.SetActive(false);
  original.AddBehaviour<BXEntity>();
  original.AddBehaviour<TestSpeedWrapper>().SetValue({.moveSpeed = 2.0f});

  platform::GameObject& clone = platform::Instantiate(original);
  clone.SetActive(true);
  StepPhysics();

  const BXEntity& view = *clone.GetBehaviour<BXEntity>();
  EXPECT_EQ(World().GetPool<TestSpeed>().Get(EntityOf(view)).moveSpeed, 2.0f);
  EXPECT_EQ(original.GetBehaviour<BXEntity>()->World(), nullptr);
}

}  // namespace
}  // namespace brevix::entities_test
