/*
 * Checks which colliders the sphere, box and capsule overlap queries of PhysicsWorld report. SetUp
 * builds one small scene, a query fills the shared results array and returns how many slots it
 * wrote, and Hits turns those slots into sorted names to compare. The parameterised suite runs a
 * table of shapes, layer masks and trigger modes over that scene, with no step before the query.
 * The plain tests change world settings, objects or the result span between queries, so there the
 * order of statements matters.
 */
#include <algorithm>
#include <array>
#include <functional>

#include "PhysicsFixture.h"

namespace platform {
namespace {

using Names = std::vector<std::string>;

// Layer indices, not masks: a query takes LayerBit(index), and several bits are joined with | to
// search several layers.
constexpr int kGround = 0;
constexpr int kZones = 1;
constexpr int kPlayer = 2;
constexpr int kCoins = 3;

// A ground slab, a trigger zone around the player, the player's capsule, a
// coin beside it and a far marker on the player's layer.
class OverlapQueryTest : public testing::PhysicsFixture {
 protected:
  void SetUp() override {
    // The slab is 1 high and centred at y = -0.5, so its top face lies at y = 0. Cases that query
    // at y = 0.5 with a thin shape rely on that gap to stay clear of the ground.
    GameObject& ground = MakeObject("ground", Vec3(0.0f, -0.5f, 0.0f), kGround);
    ground.AddBehaviour<BoxCollider>().SetSize(Vec3(20.0f, 1.0f, 20.0f));
    GameObject& zone = MakeObject("zone", Vec3(0.0f, 1.0f, 0.0f), kZones);
    auto& zoneBox = zone.AddBehaviour<BoxCollider>();
    // A size of 2 around (0, 1, 0) spans -1 to 1 in x and z and 0 to 2 in y, so the zone's bottom
    // face meets the ground's top face at y = 0.
    zoneBox.SetSize(Vec3(2.0f));
    zoneBox.SetIsTrigger(true);
    GameObject& player = MakeObject("player", Vec3(0.0f, 1.0f, 0.0f), kPlayer);
    player.AddBehaviour<CapsuleCollider>();
    player.AddBehaviour<RigidBody>().SetIsKinematic(true);
    // With radius 0.25 the coin covers x from 2.75 to 3.25, outside the zone, which ends at x = 1.
    // The box cases below depend on that near edge at 2.75.
    MakeObject("coin", Vec3(3.0f, 0.5f, 0.0f), kCoins).AddBehaviour<SphereCollider>().SetRadius(0.25f);
    MakeObject("far", Vec3(50.0f, 0.0f, 0.0f), kPlayer).AddBehaviour<SphereCollider>().SetRadius(1.0f);
  }

  // Reads the first count entries of results, so the query must have written into that array and
  // not into a local one, and count may not exceed its 8 slots. Later slots can still hold
  // pointers from an earlier query. The names are sorted so that a test does not depend on the
  // order in which a query reports its hits.
  Names Hits(std::size_t count) const {
    Names names;
    for (std::size_t i = 0; i < count; ++i) names.push_back(results[i]->GetGameObject().Name());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Eight slots leave room for the five colliders of SetUp and the one that some tests add. A full
  // array would cut the hits short, and a comparison of names would then depend on which ones were
  // kept.
  std::array<Collider*, 8> results{};
};

// One row of the table. The query is a callable so that rows can use different shapes and argument
// lists, and expected must be in alphabetical order because Hits returns sorted names.
struct QueryCase {
  std::string name;
  std::function<std::size_t(PhysicsWorld&, std::span<Collider*>)> query;
  Names expected;
};

// GoogleTest prints a parameter through this operator when a case fails; it is found by
// argument-dependent lookup because it shares the namespace of QueryCase.
std::ostream& operator<<(std::ostream& out, const QueryCase& c) { return out << c.name; }

class OverlapQueryTableTest : public OverlapQueryTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(OverlapQueryTableTest, FindsExactlyTheExpectedColliders) {
  // The array converts to a span of 8 slots. Count is taken first because Hits may read no further
  // than what this call wrote.
  const std::size_t count = GetParam().query(world, results);
  EXPECT_EQ(Hits(count), GetParam().expected);
}

// Turns a box that is long in x so that it is long in z. The lambdas of the table can name it
// without a capture because it has static storage, and they read it when a test runs, after it has
// been initialised.
const Quat kQuarterTurnAboutY = EulerToRotation(Vec3(0.0f, 90.0f, 0.0f));

// The last argument turns the name of a row into the test's name, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, OverlapQueryTableTest,
                         ::testing::Values(QueryCase{"SphereAllLayers",
                                                     [](PhysicsWorld& w, std::span<Collider*> r) {
                                                       // The small sphere sits at the common centre of
                                                       // player and zone, 1 above the ground. With no mask
                                                       // and no trigger mode given, both are reported, the
                                                       // trigger included.
                                                       return w.OverlapSphere(Vec3(0, 1, 0), 0.1f, r);
                                                     },
                                                     {"player", "zone"}},
                                           QueryCase{"SphereIgnoringTriggers",
                                                     [](PhysicsWorld& w, std::span<Collider*> r) {
                                                       return w.OverlapSphere(Vec3(0, 1, 0), 0.1f, r, kAllLayers,
                                                                              QueryTriggers::Ignore);
                                                     },
                                                     {"player"}},
                                           QueryCase{"SpherePlayerLayerOnly",
                                                     [](PhysicsWorld& w, std::span<Collider*> r) {
                                                       return w.OverlapSphere(Vec3(0, 1, 0), 0.1f, r,
                                                                              LayerBit(kPlayer));
                                                     },
                                                     {"player"}},
                                           QueryCase{"SphereZoneLayerIgnoringTriggers",
                                                     [](PhysicsWorld& w, std::span<Collider*> r) {
                                                       // The mask leaves the zone as the one candidate and
                                                       // the trigger mode then drops it, which shows that a
                                                       // hit must pass both filters.
                                                       return w.OverlapSphere(Vec3(0, 1, 0), 0.1f, r, LayerBit(kZones),
                                                                              QueryTriggers::Ignore);
                                                     },
                                                     {}},
                                           QueryCase{"SphereTwoLayers",
                                                     [](PhysicsWorld& w, std::span<Collider*> r) {
                                                       // The centre lies on the plane y = 0 where the
                                                       // ground's top and the zone's bottom meet, so a
                                                       // radius of 0.2 reaches both. The mask keeps the
                                                       // player out of the answer.
                                                       return w.OverlapSphere(Vec3(0, 0, 0), 0.2f, r,
                                                                              LayerBit(kGround) | LayerBit(kZones));
                                                     },
                                                     {"ground", "zone"}},
                                           QueryCase{"SphereWithANegativeRadiusIsAPoint",
                                                     [](PhysicsWorld& w, std::span<Collider*> r) {
                                                       // A radius below zero is treated as zero instead of
                                                       // emptying the result: the point (0, 1, 0) lies
                                                       // inside both the player and the zone.
                                                       return w.OverlapSphere(Vec3(0, 1, 0), -1.0f, r);
                                                     },
                                                     {"player", "zone"}},
                                           QueryCase{"SphereNoLayers",
                                                     [](PhysicsWorld& w, std::span<Collider*> r) {
                                                       // A radius of 100 covers the whole scene, so the
                                                       // empty answer can come from the mask alone.
                                                       return w.OverlapSphere(Vec3(0, 1, 0), 100.0f, r, kNoLayers);
                                                     },
                                                     {}},
                                           QueryCase{"SphereEverythingWithinReach",
                                                     [](PhysicsWorld& w, std::span<Collider*> r) {
                                                       // The far marker starts at x = 49, within the radius
                                                       // of 60, so this row expects the full scene and
                                                       // shows that the other rows leave objects out for a
                                                       // reason.
                                                       return w.OverlapSphere(Vec3(0, 0, 0), 60.0f, r);
                                                     },
                                                     {"coin", "far", "ground", "player", "zone"}},
                                           QueryCase{"SphereEmptyResults",
                                                     [](PhysicsWorld& w, std::span<Collider*>) {
                                                       // Several colliders are in reach but there is no
                                                       // slot to write to. The return value counts what was
                                                       // stored, so it must be 0, and Hits then reads
                                                       // nothing.
                                                       return w.OverlapSphere(Vec3(0, 1, 0), 10.0f,
                                                                              std::span<Collider*>());
                                                     },
                                                     {}},
                                           QueryCase{"BoxOnTheCoin",
                                                     [](PhysicsWorld& w, std::span<Collider*> r) {
                                                       return w.OverlapBox(Vec3(3, 0.5f, 0), Vec3(0.1f), r);
                                                     },
                                                     {"coin"}},
                                           QueryCase{"LongBoxAlongXReachesTheCoin",
                                                     [](PhysicsWorld& w, std::span<Collider*> r) {
                                                       // The second argument holds half extents: the box
                                                       // reaches x = 3.1, past the coin's near edge at
                                                       // 2.75. Read as full sizes it would end at 1.55 and
                                                       // miss. The rotation has to be spelled out because
                                                       // the layer mask comes after it.
                                                       return w.OverlapBox(Vec3(0, 0.5f, 0), Vec3(3.1f, 0.05f, 0.05f),
                                                                           r, Quat(1, 0, 0, 0), LayerBit(kCoins));
                                                     },
                                                     {"coin"}},
                                           QueryCase{"LongBoxTurnedToZMissesTheCoin",
                                                     [](PhysicsWorld& w, std::span<Collider*> r) {
                                                       // After the quarter turn the long side runs along z
                                                       // and the box reaches just 0.05 in x, far short of
                                                       // the coin at 2.75.
                                                       return w.OverlapBox(Vec3(0, 0.5f, 0), Vec3(3.1f, 0.05f, 0.05f),
                                                                           r, kQuarterTurnAboutY, LayerBit(kCoins));
                                                     },
                                                     {}},
                                           QueryCase{"LongBoxTurnedToZStillMeetsThePlayer",
                                                     [](PhysicsWorld& w, std::span<Collider*> r) {
                                                       // Same turned box as in the row before, now looking
                                                       // for the player at its centre. It shows that the
                                                       // miss there comes from the rotation and not from a
                                                       // box that finds nothing once turned.
                                                       return w.OverlapBox(Vec3(0, 0.5f, 0), Vec3(3.1f, 0.05f, 0.05f),
                                                                           r, kQuarterTurnAboutY, LayerBit(kPlayer));
                                                     },
                                                     {"player"}},
                                           QueryCase{"CapsuleAcrossTheScene",
                                                     [](PhysicsWorld& w, std::span<Collider*> r) {
                                                       // The capsule runs along y = 0.5 with radius 0.01,
                                                       // so it stays 0.49 above the ground while passing
                                                       // through the player and the coin's centre. It ends
                                                       // near x = 10, well before the far marker, and the
                                                       // zone is left out as a trigger.
                                                       return w.OverlapCapsule(Vec3(-10, 0.5f, 0), Vec3(10, 0.5f, 0),
                                                                               0.01f, r, kAllLayers,
                                                                               QueryTriggers::Ignore);
                                                     },
                                                     {"coin", "player"}},
                                           QueryCase{"CapsuleAtTheFarMarker",
                                                     [](PhysicsWorld& w, std::span<Collider*> r) {
                                                       return w.OverlapCapsule(Vec3(50, -5, 0), Vec3(50, 5, 0), 0.5f, r,
                                                                               LayerBit(kPlayer));
                                                     },
                                                     {"far"}},
                                           QueryCase{"CapsuleBesideTheFarMarker",
                                                     [](PhysicsWorld& w, std::span<Collider*> r) {
                                                       // The axis is 2 away from the marker's centre, while
                                                       // the radii add up to 0.9 + 1.0 = 1.9, so a gap of
                                                       // 0.1 remains. Counting the bounds alone would not
                                                       // be enough to judge such a near miss by eye; the
                                                       // distance decides.
                                                       return w.OverlapCapsule(Vec3(52, -5, 0), Vec3(52, 5, 0), 0.9f, r,
                                                                               LayerBit(kPlayer));
                                                     },
                                                     {}}),
                         [](const ::testing::TestParamInfo<QueryCase>& info) { return info.param.name; });

TEST_F(OverlapQueryTest, TheGlobalSettingDecidesForQueriesThatDoNotSay) {
  // A query without a trigger mode falls back on this world setting, while an explicit Include
  // overrides it. The second query passes kAllLayers just to reach the trigger argument.
  world.SetQueriesHitTriggers(false);
  EXPECT_EQ(Hits(world.OverlapSphere(Vec3(0, 1, 0), 0.1f, results)), (Names{"player"}));
  EXPECT_EQ(Hits(world.OverlapSphere(Vec3(0, 1, 0), 0.1f, results, kAllLayers, QueryTriggers::Include)),
            (Names{"player", "zone"}));
}

TEST_F(OverlapQueryTest, ResultsStopAtTheSpansLength) {
  std::array<Collider*, 2> two{};
  // All five colliders lie within 60, yet the result is the number stored and not the number
  // found. Which two are kept is left open; they must merely be different ones.
  EXPECT_EQ(world.OverlapSphere(Vec3(0, 0, 0), 60.0f, two), 2U);
  EXPECT_NE(two[0], two[1]);
  std::array<Collider*, 1> one{};
  EXPECT_EQ(world.OverlapSphere(Vec3(0, 0, 0), 60.0f, one), 1U);
}

TEST_F(OverlapQueryTest, QueriesSeeObjectsWhereTheyAreNow) {
  GameObject& coin = *scene.FindRoot("coin");
  // No step follows the move, so the query itself has to pick up the new transform.
  coin.GetTransform().SetPosition(Vec3(-3.0f, 0.5f, 0.0f));
  EXPECT_EQ(Hits(world.OverlapSphere(Vec3(-3, 0.5f, 0), 0.1f, results, LayerBit(kCoins))), (Names{"coin"}));
  coin.SetLayer(7);
  EXPECT_EQ(Hits(world.OverlapSphere(Vec3(-3, 0.5f, 0), 0.1f, results, LayerBit(kCoins))), Names{});
  // This time the mask is left at its default, because the coin is now on layer 7. Nothing else
  // comes near: the sphere's lowest point is y = 0.4 and the zone ends at x = -1.
  coin.SetActive(false);
  EXPECT_EQ(Hits(world.OverlapSphere(Vec3(-3, 0.5f, 0), 0.1f, results)), Names{});
}

TEST_F(OverlapQueryTest, WithoutAutoSyncQueriesSeeTheLastStep) {
  world.SetAutoSyncTransforms(false);
  GameObject& coin = *scene.FindRoot("coin");
  // The step leaves the coin known at x = 3. The move after it stays unseen, so the query at the
  // old place still hits, until SyncTransforms brings the stored shapes up to date.
  StepOnce();
  coin.GetTransform().SetPosition(Vec3(-3.0f, 0.5f, 0.0f));
  EXPECT_EQ(Hits(world.OverlapSphere(Vec3(3, 0.5f, 0), 0.1f, results, LayerBit(kCoins))), (Names{"coin"}));
  world.SyncTransforms();
  EXPECT_EQ(Hits(world.OverlapSphere(Vec3(-3, 0.5f, 0), 0.1f, results, LayerBit(kCoins))), (Names{"coin"}));

  // MakeObject sets the position before the collider is added, so the collider joins at x = 8 and
  // is found there without another sync.
  MakeObject("newcomer", Vec3(8.0f, 0.0f, 0.0f), kCoins).AddBehaviour<SphereCollider>();
  EXPECT_EQ(Hits(world.OverlapSphere(Vec3(8, 0, 0), 0.1f, results, LayerBit(kCoins))), (Names{"newcomer"}))
      << "a collider is placed when it joins";
}

TEST_F(OverlapQueryTest, AllPairsBroadPhaseAnswersTheSame) {
  std::array<Collider*, 8> viaGrid{};
  const std::size_t gridCount = world.OverlapSphere(Vec3(1, 0.5f, 0), 2.5f, viaGrid);
  // This repeats the first query into results because Hits reads that array and not viaGrid. It
  // has to run before the broad phase is switched, or both sides of the comparison would come from
  // AllPairs.
  const Names expected = Hits(world.OverlapSphere(Vec3(1, 0.5f, 0), 2.5f, results));
  world.SetBroadPhase(BroadPhase::AllPairs);
  EXPECT_EQ(Hits(world.OverlapSphere(Vec3(1, 0.5f, 0), 2.5f, results)), expected);
  EXPECT_EQ(gridCount, expected.size());
  // Pinning the names keeps two equally wrong answers from passing. The sphere reaches x = 3.5 and
  // so takes in the coin, but not the far marker.
  EXPECT_EQ(expected, (Names{"coin", "ground", "player", "zone"}));
}

// A query after a change re-reads only what changed; each case changes one
// thing the shapes are derived from and expects the next query to see it.
TEST_F(OverlapQueryTest, QueriesSeeWhatChangedBetweenThemAndNothingElse) {
  GameObject& holder = MakeObject("holder", Vec3(10.0f, 0.0f, 0.0f), kGround);
  // The child keeps a zero offset, so its collider starts at the holder's position. The holder has
  // no collider of its own and serves just to move the child.
  GameObject& carried = engine.CreateGameObject("carried", holder);
  carried.SetLayer(kCoins);
  auto& sphere = carried.AddBehaviour<SphereCollider>();
  sphere.SetRadius(0.25f);
  const auto coinsAt = [&](Vec3 at) { return Hits(world.OverlapSphere(at, 0.1f, results, LayerBit(kCoins))); };
  EXPECT_EQ(coinsAt(Vec3(10, 0, 0)), (Names{"carried"}));

  holder.GetTransform().SetPosition(Vec3(12.0f, 0.0f, 0.0f));
  EXPECT_EQ(coinsAt(Vec3(12, 0, 0)), (Names{"carried"})) << "a moved parent carries its child's collider";
  EXPECT_EQ(coinsAt(Vec3(10, 0, 0)), Names{});

  // The centre is an offset in the object's own space: (12, 0, 0) plus (0, 0, 3) gives (12, 0, 3).
  sphere.SetCenter(Vec3(0.0f, 0.0f, 3.0f));
  EXPECT_EQ(coinsAt(Vec3(12, 0, 3)), (Names{"carried"})) << "a changed shape is seen";

  // With false the local position of zero is kept, not the world position. Losing the parent
  // therefore puts the object at the origin and its sphere at (0, 0, 3) instead of (12, 0, 3).
  carried.SetParent(nullptr, false);
  EXPECT_EQ(coinsAt(Vec3(0, 0, 3)), (Names{"carried"})) << "a re-parented collider is seen where it now is";

  carried.SetLayer(kZones);
  EXPECT_EQ(coinsAt(Vec3(0, 0, 3)), Names{}) << "a changed layer is seen";

  // The mask now names the zone layer, where the sphere was just put, so the trigger mode is what
  // must hide it.
  sphere.SetIsTrigger(true);
  EXPECT_EQ(Hits(world.OverlapSphere(Vec3(0, 0, 3), 0.1f, results, LayerBit(kZones), QueryTriggers::Ignore)), Names{})
      << "a collider turned trigger is seen";
}

}  // namespace
}  // namespace platform
