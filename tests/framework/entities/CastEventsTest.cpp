/*
 * Moves small sphere entities in and out of trigger providers' query volumes and checks the enter,
 * stay and exit events of each physics step. A test makes a provider, places its targets and calls
 * Step, which runs physics, copies the events of the provider's entity and then lets the clean
 * system delete them. That order matters, since events read after the cleaning would be gone. What
 * a provider tracked in earlier steps decides between enter, stay and exit, so the steps of a test
 * build on each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "framework/entities/BXBoxTriggerCastEventsProvider.h"
#include "framework/entities/BXCapsuleTriggerCastEventsProvider.h"
#include "framework/entities/BXPhysics3DCleanSystem.h"
#include "framework/entities/BXSphereTriggerCastEventsProvider.h"
#include "platform/assets/SceneBuilder.h"
#include "platform/assets/SceneDocument.h"

namespace brevix::entities_test {
namespace {

using Names = std::vector<std::string>;

// A step's events on the provider's entity, by the names of the entities' objects, sorted.
struct Events {
  Names enter;
  Names stay;
  Names exit;

  // Compares the lists element by element in order, which is why NamesOf sorts them.
  friend bool operator==(const Events&, const Events&) = default;
  // GoogleTest finds this by argument-dependent lookup and uses it to print both sides of a failed
  // comparison.
  friend void PrintTo(const Events& events, std::ostream* out) {
    *out << "enter " << ::testing::PrintToString(events.enter) << ", stay " << ::testing::PrintToString(events.stay)
         << ", exit " << ::testing::PrintToString(events.exit);
  }
};

// After each step the test reads the provider's events and a clean list deletes them.
class CastEventsTest : public PhysicsFixture {
 protected:
  // The clean list is separate from the physics step, so the test decides when events disappear.
  // Init has to come before the first Run in Step.
  CastEventsTest() {
    IBXContainer* shared = &Container();
    clean = std::make_unique<platform::ecs::Systems>(World(), shared);
    clean->Add(std::make_unique<BXPhysics3DCleanSystem>());
    clean->Init();
  }

  template <class Provider>
  Provider& MakeProvider(const std::string& name) {
    // Each call replaces the owner, and Step reads the owner's events only. A test with several
    // providers therefore sees the newest one.
    owner = &MakeEntityObject(name);
    auto& provider = owner->GetGameObject().AddBehaviour<Provider>();
    provider.SetLayerMask(platform::LayerBit(kTargetLayer));
    return provider;
  }
  BXEntity& Target(const std::string& name, platform::Vec3 position, float radius = 0.5f) {
    BXEntity& view = MakeSphereEntity(name, position, radius);
    // NamesOf can name only the entities listed here. One made in another way has to be added by
    // hand, as C is in the first test.
    targets.push_back(&view);
    return view;
  }

  Events Step() {
    StepPhysics();
    Events events;
    // Fails when the owner's entity has been deleted, and the result then stays empty. For a
    // living entity, a missing event component leaves its list empty too.
    if (const auto entity = platform::ecs::Unpack(&World(), owner->PackedEntity())) {
      if (const auto* e = World().GetPool<BXTrigger3D_Enter>().Find(*entity)) events.enter = NamesOf(e->Other);
      if (const auto* s = World().GetPool<BXTrigger3D_Stay>().Find(*entity)) events.stay = NamesOf(s->Other);
      if (const auto* x = World().GetPool<BXTrigger3D_Exit>().Find(*entity)) events.exit = NamesOf(x->Other);
    }
    // Runs even if the owner is dead, so events of one step cannot be taken for those of the next.
    clean->Run();
    return events;
  }

  [[nodiscard]] Names NamesOf(const PackedEntitySet& set) const {
    Names names;
    for (const auto handle : set) {
      const auto found = std::find_if(targets.begin(), targets.end(),
                                      [&](const BXEntity* view) { return view->PackedEntity() == handle; });
      // An unknown entity shows up as "?" instead of being dropped, so an unexpected event still
      // fails the comparison.
      names.push_back(found != targets.end() ? (*found)->GetGameObject().Name() : "?");
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  static constexpr platform::Vec3 kInside{0.5f, 0.0f, 0.0f};
  static constexpr platform::Vec3 kAlsoInside{-0.5f, 0.0f, 0.0f};
  static constexpr platform::Vec3 kOutside{20.0f, 0.0f, 0.0f};

  BXEntity* owner = nullptr;
  std::vector<const BXEntity*> targets;
  std::unique_ptr<platform::ecs::Systems> clean;
};

// A is inside for steps 1 to 3 and outside from step 4, which gives enter, stay, stay, exit. C
// goes in one step later and leaves one step later.
TEST_F(CastEventsTest, EnterStayAndExitFollowTheOverlapsFromStepToStep) {
  auto& provider = MakeProvider<BXSphereTriggerCastEventsProvider>("Zone");
  BXEntity& a = Target("A", kOutside);
  // C has two colliders, on children mapped to it.
  BXEntity& c = MakeEntityObject("C");
  targets.push_back(&c);
  c.SetMapChildren(true);
  c.GetTransform().SetPosition(kOutside);
  // The parts have radius 0.25 at z -0.3 and 0.3, so they are two separate colliders with a gap of
  // 0.1. Being children, they move with C and are in or out together.
  for (const float z : {-0.3f, 0.3f}) {
    platform::GameObject& part = engine.CreateGameObject("Part", c.GetGameObject());
    part.SetLayer(kTargetLayer);
    part.GetTransform().SetLocalPosition({0.0f, 0.0f, z});
    AddSphere(part, 0.25f);
  }

  struct Row {
    bool aInside;
    bool cInside;
    Events expected;
  };
  const std::vector<Row> rows{
      {true, false, {{"A"}, {}, {}}},
      {true, true, {{"C"}, {"A", "C"}, {}}},  // C's second collider finds C tracked already
      {true, true, {{}, {"A", "C"}, {}}},
      {false, true, {{}, {"C"}, {"A"}}},
      {false, false, {{}, {}, {"C"}}},
      {false, false, {}},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    a.GetTransform().SetPosition(rows[i].aInside ? kInside : kOutside);
    c.GetTransform().SetPosition(rows[i].cInside ? kAlsoInside : kOutside);
    EXPECT_EQ(Step(), rows[i].expected) << "step " << i + 1;
  }
  // The exits removed both entities from the tracking, and the last row adds nothing back.
  EXPECT_EQ(provider.TrackedCount(), 0u);
}

TEST_F(CastEventsTest, TheDefaultLayerMaskAndUnmappedCollidersFindNothing) {
  auto& provider = MakeProvider<BXSphereTriggerCastEventsProvider>("Zone");
  provider.SetLayerMask(platform::kNoLayers);
  Target("A", kInside);
  EXPECT_EQ(Step(), Events{});

  // A now counts as entering, not staying, because the masked step before tracked nothing. The
  // stray object has a collider on the right layer but no entity, so the query returns it and no
  // event names it.
  provider.SetLayerMask(platform::LayerBit(kTargetLayer));
  platform::GameObject& stray = engine.CreateGameObject("Stray");
  stray.SetLayer(kTargetLayer);
  AddSphere(stray, 0.5f);
  EXPECT_EQ(Step(), (Events{{"A"}, {}, {}}));
  EXPECT_EQ(provider.Colliders().size(), 2u) << "the query found both";
}

TEST_F(CastEventsTest, WithoutRoomForResultsNothingIsSeenAndTrackedEntitiesExit) {
  auto& provider = MakeProvider<BXSphereTriggerCastEventsProvider>("Zone");
  Target("A", kInside);
  EXPECT_EQ(Step(), (Events{{"A"}, {}, {}}));

  // A has not moved. With no room for results the query returns nothing, which looks the same as A
  // having left, so it exits once and is forgotten.
  provider.SetHitCount(0);
  EXPECT_EQ(Step(), (Events{{}, {}, {"A"}}));
  EXPECT_EQ(Step(), Events{});
  EXPECT_EQ(provider.TrackedCount(), 0u);
}

// A negative count acts like zero. Two steps are run because the first could wrongly report an
// enter and the second a stay.
TEST_F(CastEventsTest, AZeroOrNegativeHitCountNeverReportsEnterOrStay) {
  for (const int count : {0, -3}) {
    auto& provider = MakeProvider<BXSphereTriggerCastEventsProvider>("Zone " + std::to_string(count));
    provider.SetHitCount(count);
    Target("A", kInside);
    EXPECT_EQ(Step(), Events{}) << count;
    EXPECT_EQ(Step(), Events{}) << count;
    EXPECT_TRUE(provider.Colliders().empty());
  }
}

TEST_F(CastEventsTest, AnEntityBeyondTheHitCountIsUnseenAndExitsIfItWasTracked) {
  auto& provider = MakeProvider<BXSphereTriggerCastEventsProvider>("Zone");
  provider.SetHitCount(1);
  Target("A", kInside);
  BXEntity& b = Target("B", kOutside);
  EXPECT_EQ(Step(), (Events{{"A"}, {}, {}}));

  b.GetTransform().SetPosition(kAlsoInside);
  const Events both = Step();
  ASSERT_EQ(provider.Colliders().size(), 1u);
  // The test does not fix which of the two overlapping entities the query returns. If A is kept,
  // it stays and B goes unreported. If B is kept, B enters and A exits. Either way one entity is
  // tracked.
  const bool keptA = both.stay == Names{"A"};
  EXPECT_EQ(both, (keptA ? Events{{}, {"A"}, {}} : Events{{"B"}, {}, {"A"}})) << "one result kept";
  EXPECT_EQ(provider.TrackedCount(), 1u);
}

// The provider's own collider takes up a place in the query results, but its entity is neither
// reported nor tracked: two colliders, one tracked entity.
TEST_F(CastEventsTest, AMaskTakingInTheProvidersOwnLayerDoesNotReportItsOwnEntity) {
  auto& provider = MakeProvider<BXSphereTriggerCastEventsProvider>("Zone");
  owner->GetGameObject().SetLayer(kTargetLayer);
  AddSphere(owner->GetGameObject(), 0.5f);
  Target("A", kInside);
  EXPECT_EQ(Step(), (Events{{"A"}, {}, {}}));
  EXPECT_EQ(provider.Colliders().size(), 2u) << "the query finds the provider's own collider too";
  EXPECT_EQ(Step(), (Events{{}, {"A"}, {}}));
  EXPECT_EQ(provider.TrackedCount(), 1u);
}

TEST_F(CastEventsTest, ADeadOwnEntityLeavesTheTrackingAsItWas) {
  auto& provider = MakeProvider<BXSphereTriggerCastEventsProvider>("Zone");
  BXEntity& a = Target("A", kInside);
  Target("B", kAlsoInside);
  EXPECT_EQ(Step(), (Events{{"A", "B"}, {}, {}}));
  ASSERT_EQ(provider.TrackedCount(), 2u);

  World().DelEntity(owner->PackedEntity().id);
  // With a living owner this move would make A exit. Step's return value is ignored, since a dead
  // owner has no events to read, and the tracked count shows that both entities are kept.
  a.GetTransform().SetPosition(kOutside);
  Step();
  EXPECT_EQ(provider.TrackedCount(), 2u);
  EXPECT_EQ(World().GetPool<BXTrigger3D_Exit>().Count(), 0);
}

// While the object is inactive its tracking stands still, so A's move goes unnoticed. On the first
// step back B is still known and stays, without a second enter, and A exits.
TEST_F(CastEventsTest, TrackingSurvivesDeactivationSoTheFirstStepBackReportsExits) {
  auto& provider = MakeProvider<BXSphereTriggerCastEventsProvider>("Zone");
  BXEntity& a = Target("A", kInside);
  Target("B", kAlsoInside);
  Step();

  owner->GetGameObject().SetActive(false);
  a.GetTransform().SetPosition(kOutside);
  EXPECT_EQ(Step(), Events{});
  EXPECT_EQ(provider.TrackedCount(), 2u);

  owner->GetGameObject().SetActive(true);
  EXPECT_EQ(Step(), (Events{{}, {"B"}, {"A"}}));
}

// Probes are tiny spheres placed around where the query should be.
TEST_F(CastEventsTest, TheBoxIsCentredByTheTransformButNeitherScaledNorTurned) {
  auto& provider = MakeProvider<BXBoxTriggerCastEventsProvider>("Box zone");
  provider.SetBounds(Box{{1.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}});
  platform::Transform& transform = owner->GetTransform();
  transform.SetPosition({3.0f, 0.0f, 3.0f});
  transform.SetEulerAngles({0.0f, 45.0f, 0.0f});
  transform.SetLocalScale(platform::Vec3(2.0f));
  const platform::Quat turn = glm::angleAxis(glm::radians(45.0f), platform::Vec3(0.0f, 1.0f, 0.0f));
  // The centre (1, 0, 0) is scaled to (2, 0, 0), turned by 45 degrees to about (1.41, 0, -1.41)
  // and moved to about (4.41, 0, 1.59). The half size stays 0.5 along the world axes. Corner lies
  // 0.45 away on two axes, so it is inside, but about 0.64 along the diagonal, which a turned box
  // would miss. Far is at 0.9, inside only if the half size were doubled to 1.
  const platform::Vec3 centre = platform::Vec3(3.0f, 0.0f, 3.0f) + turn * platform::Vec3(2.0f, 0.0f, 0.0f);

  Target("Corner", centre + platform::Vec3(0.45f, 0.0f, 0.45f), 0.01f);  // outside the box once turned
  Target("Far", centre + platform::Vec3(0.9f, 0.0f, 0.0f), 0.01f);       // inside only with scaled extents
  Target("Untransformed", {4.0f, 0.0f, 3.0f}, 0.01f);                    // the centre without the transform

  EXPECT_EQ(Step().enter, Names{"Corner"});
}

TEST_F(CastEventsTest, SphereAndCapsuleRadiiStayAsAuthoredOnAScaledObject) {
  auto& sphere = MakeProvider<BXSphereTriggerCastEventsProvider>("Sphere zone");
  sphere.SetCenter({1.0f, 0.0f, 0.0f});
  sphere.SetRadius(1.0f);
  owner->GetTransform().SetLocalScale(platform::Vec3(2.0f));  // the centre goes to (2, 0, 0)
  // Near is 0.9 from the moved centre and inside radius 1. The other probe is 1.5 away, which only
  // a radius scaled to 2 would reach.
  Target("Near", {2.9f, 0.0f, 0.0f}, 0.01f);
  Target("Beyond the radius", {3.5f, 0.0f, 0.0f}, 0.01f);
  EXPECT_EQ(Step().enter, Names{"Near"});

  auto& capsule = MakeProvider<BXCapsuleTriggerCastEventsProvider>("Capsule zone");
  // Pins the default values that the probe positions below depend on.
  EXPECT_EQ(capsule.Point2(), platform::Vec3(0.0f, 4.0f, 0.0f));
  EXPECT_EQ(capsule.Radius(), 2.0f);
  owner->GetTransform().SetPosition({0.0f, 0.0f, 50.0f});
  owner->GetTransform().SetLocalScale(platform::Vec3(2.0f));  // points at y 0 and 8, radius still 2
  // The capsule reaches up to y 8 + 2 = 10, so 9.5 is inside. Wide is 3 from the axis, outside
  // radius 2 but inside a doubled radius of 4. Placing all this at z 50 keeps it apart from the
  // sphere's probes.
  Target("Top", {0.0f, 9.5f, 50.0f}, 0.01f);
  Target("Wide", {3.0f, 4.0f, 50.0f}, 0.01f);
  EXPECT_EQ(Step().enter, Names{"Top"});
}

// Follows a provider from scene text to a working query, so it covers the names of the fields as
// well as their values.
TEST_F(CastEventsTest, ProvidersAreAuthoredFromSceneFiles) {
  auto document = platform::SceneDocument::ParseText(R"({"objects": [{
      "name": "Zone",
      "behaviours": [
        {"class": "BXEntity"},
        {"class": "BXBoxTriggerCastEventsProvider", "hitCount": 4, "layerMask": 8,
         "bounds": {"center": [0, 1, 0], "extents": [2, 1, 2]}}
      ]}]})",
                                                     "zone.json", platform::SceneDocument::Kind::Scene);
  platform::SceneBuilder builder(engine, document, engine.ActiveScene());
  platform::GameObject& zone = *builder.Finish().front();
  // MakeProvider is not used here, so the owner is set by hand for Step to read the right entity.
  owner = zone.GetBehaviour<BXEntity>();
  const auto* provider = zone.GetBehaviour<BXBoxTriggerCastEventsProvider>();
  ASSERT_NE(provider, nullptr);
  EXPECT_EQ(provider->HitCount(), 4);
  EXPECT_EQ(provider->LayerMask(), platform::LayerBit(kTargetLayer));
  EXPECT_EQ(provider->Bounds(), (Box{{0.0f, 1.0f, 0.0f}, {2.0f, 1.0f, 2.0f}}));

  // The authored box spans -2 to 2 in x and z and 0 to 2 in y, so this probe is well inside and
  // shows that the loaded bounds are the ones queried.
  Target("A", {1.5f, 0.5f, 1.5f}, 0.1f);
  EXPECT_EQ(Step().enter, Names{"A"});
}

}  // namespace
}  // namespace brevix::entities_test
