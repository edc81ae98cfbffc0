/*
 * Follows an entity through the life of its scene object: made when the BXEntity view starts,
 * filled by the setup behaviours on the same object, found through the mapping service, and
 * deleted when the object is destroyed. Most tests arrange objects, call StepPhysics and then
 * inspect the world, so whatever should influence the entity is set before that call. The mapping
 * service and the journal are static state shared between tests. Handles are copied before an
 * object is destroyed, because the view cannot be asked afterwards.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "EntityTestSupport.h"
#include "framework/entities/BXEntityMappingService.h"
#include "framework/entities/ReferenceComponents.h"

namespace brevix::entities_test {
namespace {

// A function-local static outlives the single test, so the EntityTest constructor empties it;
// otherwise names from an earlier test would still be listed.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Records when BXEntity sets it up; optionally fails.
class SetupProbe final : public platform::Behaviour, public IBXEntitySetup {
 public:
  explicit SetupProbe(std::string name, bool fail = false) : name_(std::move(name)), fail_(fail) {}
  // The name is recorded before the throw, so a failing probe still leaves its entry.
  void Setup(platform::ecs::World& /*world*/, platform::ecs::PackedEntity /*packedEntity*/) override {
    Journal().push_back(name_);
    if (fail_) throw std::runtime_error("setup failed");
  }

 private:
  std::string name_;
  bool fail_;
};

class EntityTest : public EntityFixture {
 protected:
  EntityTest() { Journal().clear(); }

  // Only tells whether a mapping exists. It does not tell whether the mapped entity is still
  // alive, since the packed lookup also succeeds for a deleted one.
  [[nodiscard]] bool IsMapped(const platform::GameObject& object) const {
    platform::ecs::PackedEntity packed;
    return BXEntityMappingService::GetEntityPacked(object, &World(), packed);
  }
  // Uses EXPECT because GoogleTest's ASSERT macros need a function returning void. If the lookup
  // fails the test goes on with whatever the handle holds, and the object's name is in the
  // message.
  [[nodiscard]] platform::ecs::PackedEntity MappedHandle(const platform::GameObject& object) const {
    platform::ecs::PackedEntity packed;
    EXPECT_TRUE(BXEntityMappingService::GetEntityPacked(object, &World(), packed)) << object.Name();
    return packed;
  }
};

// The local offset (1, 2, 0) becomes (3, 6, 0) under the parent's scale, and the quarter turn
// about y moves the 3 onto the z axis. The world position is thus 3 away from (10, 6, 0),
// whichever way the turn goes. The scale recorded is the local 2, where the combined scale would
// be 6.
TEST_F(EntityTest, TheEntityIsMadeWhenTheViewStartsWithItsReferenceComponents) {
  platform::GameObject& parent = engine.CreateGameObject("Parent");
  parent.GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
  parent.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  parent.GetTransform().SetLocalScale({3.0f, 3.0f, 3.0f});
  BXEntity& view = MakeEntityObject("Tree", &parent);
  platform::Transform& transform = view.GetTransform();
  transform.SetLocalPosition({1.0f, 2.0f, 0.0f});
  transform.SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
  transform.SetLocalScale({2.0f, 2.0f, 2.0f});
  EXPECT_EQ(view.World(), nullptr);
  EXPECT_FALSE(IsMapped(view.GetGameObject()));

  StepPhysics();

  ASSERT_EQ(view.World(), &World());
  const platform::ecs::Entity entity = EntityOf(view);
  EXPECT_EQ(MappedHandle(view.GetGameObject()), view.PackedEntity());
  EXPECT_EQ(World().GetPool<SceneObjectRef>().Get(entity).instance.Get(), &view.GetGameObject());
  const TransformRef& ref = World().GetPool<TransformRef>().Get(entity);
  EXPECT_EQ(ref.instance.Get(), &transform);
  const platform::Vec3 worldPosition = transform.Position();
  EXPECT_NEAR(glm::distance(ref.InitialPosition, worldPosition), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(worldPosition, platform::Vec3(10.0f, 6.0f, 0.0f)), 3.0f, 1e-4f);  // parent-scaled
  // A quaternion and its negative describe the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_NEAR(std::abs(glm::dot(ref.InitialRotation, transform.Rotation())), 1.0f, 1e-5f);
  EXPECT_NEAR(glm::degrees(glm::angle(ref.InitialRotation)), 120.0f, 1e-3f);  // 90 + 30 about y
  EXPECT_EQ(ref.InitialScale, platform::Vec3(2.0f));                          // local, not lossy
}

// The probes before and after the wrappers show the order of the calls. Of the craft point only
// maxHP and the part count are set; currentHP and previousHP become 4 through the completion hook,
// which runs before the value is copied into the pool.
TEST_F(EntityTest, WrappersAddTheirValuesInBehaviourOrderAfterTheCompletionHook) {
  BXEntity& view = MakeEntityObject("Tree");
  platform::GameObject& object = view.GetGameObject();
  object.AddBehaviour<SetupProbe>("first");
  auto& point = object.AddBehaviour<TestCraftPointWrapper>();
  point.Value().maxHP = 4.0f;
  point.Value().resourcesByPartCount = 2;
  auto& speed = object.AddBehaviour<TestSpeedWrapper>();
  speed.SetValue({.moveSpeed = 3.5f});
  speed.SetEnabled(false);  // disabled wrappers add their component too
  object.AddBehaviour<TestMarkerWrapper>();
  object.AddBehaviour<SetupProbe>("last");

  StepPhysics();

  const platform::ecs::Entity entity = EntityOf(view);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"first", "last"}));
  const TestCraftPoint& added = World().GetPool<TestCraftPoint>().Get(entity);
  EXPECT_EQ(added.maxHP, 4.0f);
  EXPECT_EQ(added.currentHP, 4.0f);
  EXPECT_EQ(added.previousHP, 4.0f);
  EXPECT_EQ(added.resourcesByPartCount, 2);
  EXPECT_EQ(point.Value().currentHP, 4.0f) << "the hook completes the wrapper's own value";
  EXPECT_EQ(World().GetPool<TestSpeed>().Get(entity).moveSpeed, 3.5f);
  EXPECT_TRUE(World().GetPool<TestMarker>().Has(entity));
  EXPECT_EQ(World().GetComponentsCount(entity), 5);  // two references and three wrappers
  EXPECT_EQ(point.World(), &World());
  EXPECT_EQ(point.PackedEntity(), view.PackedEntity());

  // The component is a copy: the world's value moves on alone.
  World().GetPool<TestCraftPoint>().Get(entity).currentHP = 1.0f;
  EXPECT_EQ(point.Value().currentHP, 4.0f);
}

// A hook that draws takes the seeded random source of the wrapper's own
// engine, not one of its own nor that of an engine made later.
TEST_F(EntityTest, ACompletionHookThatDrawsIsHandedItsOwnEnginesRandomSource) {
  // A second source with the same seed predicts the first two draws. The hook should use up the
  // first, so the engine's next draw must equal the second. Any other draw from the engine's
  // source before that check would break the test.
  platform::Random sameSeed(engine.Settings().seed);
  const float first = sameSeed.Range(1.0f, 3.0f);
  const float second = sameSeed.Range(1.0f, 3.0f);
  BXEntity& view = MakeEntityObject("Tree");
  auto& gust = view.GetGameObject().AddBehaviour<TestGustWrapper>();
  // Made from the same settings before the step, so a hook that reached for the newest engine
  // would draw the same number. Only the check that this source still yields its first value tells
  // the two apart.
  platform::Engine later(engine.Settings());

  StepPhysics();

  EXPECT_EQ(World().GetPool<TestGust>().Get(EntityOf(view)).timer, first);
  EXPECT_EQ(gust.Value().timer, first);
  EXPECT_EQ(engine.GetRandom().Range(1.0f, 3.0f), second) << "the draw came from this engine's source";
  EXPECT_EQ(later.GetRandom().Range(1.0f, 3.0f), first) << "the engine made later was not drawn from";
}

// Setup is called directly, without a view, because the handle has to be dead on arrival. The
// wrapper stores world and handle all the same, but the hook does not run: currentHP stays 0 where
// it would have become 5.
TEST_F(EntityTest, AWrapperGivenADeadHandleKeepsItAndAddsNothing) {
  auto& point = engine.CreateGameObject("Loose").AddBehaviour<TestCraftPointWrapper>();
  point.Value().maxHP = 5.0f;
  const platform::ecs::Entity entity = World().NewEntity();
  World().GetPool<TestMarker>().Add(entity);
  const platform::ecs::PackedEntity handle = World().PackEntity(entity);
  World().DelEntity(entity);

  point.Setup(World(), handle);

  EXPECT_EQ(point.World(), &World());
  EXPECT_EQ(point.PackedEntity(), handle);
  EXPECT_EQ(World().GetPool<TestCraftPoint>().Count(), 0);
  EXPECT_EQ(point.Value().currentHP, 0.0f) << "no hook without a live entity";
}

// The broken probe is added before the marker wrapper, so the marker shows that setup went on
// after the exception. The failure counts as a single engine error.
TEST_F(EntityTest, AFailingContributorIsReportedAndTheOthersStillSetUp) {
  BXEntity& view = MakeEntityObject("Tree");
  view.GetGameObject().AddBehaviour<SetupProbe>("broken", true);
  view.GetGameObject().AddBehaviour<TestMarkerWrapper>();
  const auto errors = engine.ErrorCount();

  StepPhysics();

  EXPECT_EQ(engine.ErrorCount(), errors + 1);
  EXPECT_TRUE(World().GetPool<TestMarker>().Has(EntityOf(view)));
}

// The first Inject makes the entity outside a physics step. Neither the view's normal start nor a
// further Inject may make another, so both the handle and the number of living entities are
// compared.
TEST_F(EntityTest, AViewMakesItsEntityOnceEvenWhenAPoolInjectedItFirst) {
  BXEntity& view = MakeEntityObject("Pooled");
  Container().Inject(view.GetGameObject(), false);  // as a pool does with a new object
  ASSERT_NE(view.World(), nullptr);
  const platform::ecs::PackedEntity made = view.PackedEntity();
  const int alive = World().GetAliveEntitiesCount();

  StepPhysics(2);
  Container().Inject(&view);

  EXPECT_EQ(view.PackedEntity(), made);
  EXPECT_EQ(World().GetAliveEntitiesCount(), alive);
}

// The fixture's containers are released first, so that the view meets a context whose root
// registers nothing. The failure is one reported error and not an exception, and no mapping is
// left behind.
TEST_F(EntityTest, WithoutTheWorldsServiceTheViewReportsAndMakesNoEntity) {
  BXContextRoot::ReleaseContainers();
  struct EmptyRoot final : BXContextRoot {
    void PreInit() override {}
    void Setup(BXContainer& /*container*/) override {}
    void Init(BXContainer& /*container*/) override {}
  };
  engine.CreateGameObject("Bare context").AddBehaviour<EmptyRoot>();
  BXEntity& view = MakeEntityObject("Orphan");
  const auto errors = engine.ErrorCount();

  StepPhysics();

  EXPECT_EQ(engine.ErrorCount(), errors + 1);
  EXPECT_EQ(view.World(), nullptr);
  EXPECT_EQ(BXEntityMappingService::Count(), 0u);
}

// The doomed object is destroyed before it had an entity, so its teardown has nothing to delete.
// The bystander's living entity, the one left in the world, shows that no other entity was hit.
TEST_F(EntityTest, InactiveViewsMakeNoEntityAndObjectsDestroyedBeforeInjectionDeleteNothing) {
  BXEntity& inactive = MakeEntityObject("Inactive");
  inactive.GetGameObject().SetActive(false);
  BXEntity& doomed = MakeEntityObject("Doomed");
  BXEntity& bystander = MakeEntityObject("Bystander");
  engine.Destroy(doomed.GetGameObject());

  StepPhysics(2);

  EXPECT_EQ(inactive.World(), nullptr);
  EXPECT_FALSE(IsMapped(inactive.GetGameObject()));
  EXPECT_EQ(World().GetAliveEntitiesCount(), 1);
  EXPECT_TRUE(platform::ecs::IsAlive(&World(), bystander.PackedEntity()));
}

// Root (BXEntity) with an active child A holding an active grandchild, and an inactive child B with a child.
class EntityHierarchyTest : public EntityTest {
 protected:
  EntityHierarchyTest()
      : root(MakeEntityObject("Root")),
        a(engine.CreateGameObject("A", root.GetGameObject())),
        grandchild(engine.CreateGameObject("Grandchild", a)),
        b(engine.CreateGameObject("B", root.GetGameObject())),
        underB(engine.CreateGameObject("Under B", b)) {
    b.SetActive(false);
  }

  // Members are initialised in the order declared here, and each object needs its parent to exist,
  // so root has to precede a and b, and those have to precede their children.
  BXEntity& root;
  platform::GameObject& a;
  platform::GameObject& grandchild;
  platform::GameObject& b;
  platform::GameObject& underB;
};

// The descendants are mapped once, when the entity is made. B is activated afterwards and stays
// unmapped, and so does its child, although both are active by then.
TEST_F(EntityHierarchyTest, MapChildrenMapsTheDescendantsActiveWhenTheEntityIsMade) {
  root.SetMapChildren(true);
  StepPhysics();

  for (const platform::GameObject* object : {&root.GetGameObject(), &a, &grandchild}) {
    EXPECT_EQ(MappedHandle(*object), root.PackedEntity()) << object->Name();
  }
  b.SetActive(true);
  StepPhysics();
  EXPECT_FALSE(IsMapped(b)) << "inactive when the entity was made";
  EXPECT_FALSE(IsMapped(underB));
}

TEST_F(EntityHierarchyTest, WithoutMapChildrenOnlyTheObjectIsMapped) {
  StepPhysics();
  EXPECT_TRUE(IsMapped(root.GetGameObject()));
  EXPECT_FALSE(IsMapped(a));
  EXPECT_FALSE(IsMapped(grandchild));
}

TEST_F(EntityHierarchyTest, DestructionUnmapsTheDescendantsActiveThenEvenWithoutMapChildren) {
  StepPhysics();
  // The mappings are added by hand and point to a handle other than the root's. That A and the
  // grandchild still lose theirs shows that removal goes by object and does not compare the
  // handle.
  const platform::ecs::PackedEntity other{42, 1};
  for (const platform::GameObject* object : {&a, &grandchild, &b, &underB}) {
    BXEntityMappingService::AddMapping(*object, other);
  }
  const platform::ecs::PackedEntity handle = root.PackedEntity();
  ASSERT_EQ(BXEntityMappingService::Count(), 5u);

  engine.Destroy(root.GetGameObject());
  StepPhysics();

  EXPECT_FALSE(platform::ecs::IsAlive(&World(), handle));
  // The root, A and the grandchild are unmapped; B and its child were inactive at destruction.
  EXPECT_EQ(BXEntityMappingService::Count(), 2u);
}

// Each entity writes its mapping over an existing one. With the parent first, the child is mapped
// to the parent's entity and then to its own; with the child first, the parent's pass replaces the
// child's own mapping.
TEST_F(EntityTest, ANestedEntityUnderMapChildrenMapsToWhicheverEntityWasMadeLast) {
  for (const bool parentFirst : {true, false}) {
    platform::GameObject& parent = engine.CreateGameObject("Parent");
    platform::GameObject& child = engine.CreateGameObject("Child", parent);
    BXEntity* parentView = nullptr;
    BXEntity* childView = nullptr;
    // Views start in the order they were added.
    if (parentFirst) {
      parentView = &parent.AddBehaviour<BXEntity>();
      childView = &child.AddBehaviour<BXEntity>();
    } else {
      childView = &child.AddBehaviour<BXEntity>();
      parentView = &parent.AddBehaviour<BXEntity>();
    }
    parentView->SetMapChildren(true);

    StepPhysics();

    const BXEntity& last = parentFirst ? *childView : *parentView;
    EXPECT_EQ(MappedHandle(child), last.PackedEntity()) << (parentFirst ? "parent first" : "child first");
  }
}

TEST_F(EntityTest, DestroyingTheObjectDeletesItsEntityAndItsMapping) {
  BXEntity& view = MakeEntityObject("Item");
  view.GetGameObject().AddBehaviour<TestMarkerWrapper>();
  StepPhysics();
  const platform::ecs::PackedEntity handle = view.PackedEntity();
  ASSERT_EQ(BXEntityMappingService::Count(), 1u);

  engine.Destroy(view.GetGameObject());
  StepPhysics();

  EXPECT_FALSE(platform::ecs::IsAlive(&World(), handle));
  EXPECT_EQ(World().GetPool<TestMarker>().Count(), 0);
  EXPECT_EQ(BXEntityMappingService::Count(), 0u);
}

// After a deletion the mapping remains. GetEntity returns false but has already written the id, so
// a caller must go by the result and not by the output value; GetEntityPacked makes no check for
// life.
TEST_F(EntityTest, GetEntityFailsButGetEntityPackedSucceedsOnceTheEntityIsDeleted) {
  BXEntity& view = MakeEntityObject("Item");
  StepPhysics();
  const platform::ecs::PackedEntity handle = view.PackedEntity();
  World().DelEntity(handle.id);  // as the destroy system does for an object it does not pool

  platform::ecs::Entity entity = -1;
  EXPECT_FALSE(BXEntityMappingService::GetEntity(view.GetGameObject(), &World(), entity));
  EXPECT_EQ(entity, handle.id);
  platform::ecs::PackedEntity packed;
  EXPECT_TRUE(BXEntityMappingService::GetEntityPacked(view.GetGameObject(), &World(), packed));
  EXPECT_EQ(packed, handle);
}

// The view still holds the handle of the deleted entity while a new entity has taken the same id.
// Deleting by id alone would destroy that newcomer along with the object.
TEST_F(EntityTest, AnObjectWhoseEntityWasDeletedEarlierLeavesTheReusedIdAlone) {
  BXEntity& view = MakeEntityObject("Item");
  StepPhysics();
  const platform::ecs::PackedEntity handle = view.PackedEntity();
  World().DelEntity(handle.id);
  const platform::ecs::Entity reused = World().NewEntity();
  World().GetPool<TestMarker>().Add(reused);
  // The test proves something only if the world really hands out the id again, so it stops here
  // when it does not.
  ASSERT_EQ(reused, handle.id);

  engine.Destroy(view.GetGameObject());
  StepPhysics();

  EXPECT_TRUE(World().IsEntityAlive(reused));
  EXPECT_TRUE(World().GetPool<TestMarker>().Has(reused));
}

}  // namespace
}  // namespace brevix::entities_test
