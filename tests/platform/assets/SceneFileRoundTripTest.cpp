/*
 * Checks that scenes survive the way from file to objects and back. Load takes a fixture file
 * through AssetStore and runs the engine until the scene is there; other tests make objects by
 * hand or parse text and build it with SceneBuilder. SceneWriter then turns objects into JSON or
 * text, which is compared with the fixture or read again. The template tests check in particular
 * that references lead to objects of the right instance, which they do by comparing pointers, not
 * names.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/assets/AssetStore.h"
#include "platform/assets/SceneBuilder.h"
#include "platform/assets/SceneDocument.h"
#include "platform/assets/SceneWriter.h"
#include "tests/platform/assets/TestBehaviours.h"

namespace platform::testing {

namespace {

// nlohmann::json keeps object keys sorted, so two documents compare equal whatever order their
// members were written in. The order inside arrays still counts.
nlohmann::json Unordered(const Json& json) { return nlohmann::json::parse(json.dump()); }

nlohmann::json ReadFixture(const std::string& key) {
  std::ifstream stream(DataRoot() / key);
  std::stringstream text;
  text << stream.rdbuf();
  // The last argument makes the parser skip comments, so fixtures may contain them.
  return nlohmann::json::parse(text.str(), nullptr, true, true);
}

// A rotation and its negated quaternion have a dot product of -1 yet turn alike, so only the
// magnitude is compared.
bool Near(Quat a, Quat b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f; }

class SceneFileRoundTripTest : public ::testing::Test {
 protected:
  // Loading is asynchronous: the operation finishes only while the engine runs, and its result is
  // read after that. EXPECT is used because the ASSERT macros return without a value and can't
  // stand in a function that returns one.
  Scene& Load(const std::string& key) {
    auto operation = store.LoadSceneAdditive(key);
    EXPECT_GE(RunUntilDone(engine, *operation), 0);
    // Error() is tested first because a load that succeeded may have none to print.
    EXPECT_TRUE(operation->Succeeded()) << (operation->Error() ? operation->Error()->what() : "");
    return *operation->Result();
  }

  Engine engine;
  // Built from engine, so it must be declared after it; members are destroyed in reverse, and the
  // store goes first.
  AssetStore store{engine, DataRoot()};
};

}  // namespace

TEST_F(SceneFileRoundTripTest, ReadsEveryKindOfFieldAndReference) {
  Scene& scene = Load("scenes/roundtrip.json");
  EXPECT_EQ(scene.Path(), "scenes/roundtrip.json");
  EXPECT_EQ(scene.Name(), "roundtrip");
  ASSERT_EQ(scene.RootObjects().size(), 2u);
  GameObject& camp = *scene.RootObjects()[0];
  // An ASSERT, since the references below index into this list.
  ASSERT_EQ(camp.Children().size(), 2u);
  GameObject& stump = *camp.Children()[0];
  GameObject& flag = *camp.Children()[1];

  EXPECT_EQ(camp.Name(), "Camp");
  EXPECT_EQ(camp.Layer(), 3);
  EXPECT_EQ(camp.GetTransform().LocalPosition(), (Vec3{1, 2, 3}));
  EXPECT_TRUE(Near(camp.GetTransform().LocalRotation(), EulerToRotation({0, 90, 0})));
  EXPECT_EQ(camp.GetTransform().LocalScale(), Vec3(2.0f));
  EXPECT_FALSE(stump.ActiveSelf());
  EXPECT_EQ(stump.GetTransform().LocalPosition(), (Vec3{0, -1, 0}));

  auto* gatherer = camp.GetBehaviour<Gatherer>();
  ASSERT_NE(gatherer, nullptr);
  EXPECT_FLOAT_EQ(gatherer->maxHP, 12.5f);
  EXPECT_EQ(gatherer->parts, 6);
  EXPECT_FALSE(gatherer->respawns);
  EXPECT_EQ(gatherer->label, "Big tree");
  EXPECT_EQ(gatherer->tool, Tool::Pickaxe);
  EXPECT_EQ(gatherer->spare, Tool::Shovel);
  EXPECT_EQ(gatherer->small, 200);
  // Does not fit in 32 bits, so a cut on the way would show. In the same way, the next check would
  // fail if 0.1 had passed through a float and become 0.10000000149.
  EXPECT_EQ(gatherer->big, -9000000000LL);
  EXPECT_DOUBLE_EQ(gatherer->precise, 0.1);
  EXPECT_EQ(gatherer->size, (Vec2{1.5f, 0.25f}));
  EXPECT_EQ(gatherer->colour, (Vec4{1, 0.5f, 0.25f, 1}));
  EXPECT_TRUE(Near(gatherer->turn, EulerToRotation({0, 45, 0})));
  EXPECT_EQ(gatherer->counts, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(gatherer->route.size(), 2u);
  // The target must be the very object in this scene, so the address is compared.
  EXPECT_EQ(gatherer->route[0].target.Get(), &stump);
  EXPECT_FLOAT_EQ(gatherer->route[0].weight, 0.5f);
  EXPECT_EQ(gatherer->route[0].offset, (Vec3{0, 1, 0}));
  // A route entry may have no target; the entry itself is still kept.
  EXPECT_EQ(gatherer->route[1].target.Get(), nullptr);
  ASSERT_EQ(gatherer->prices.size(), 1u);
  EXPECT_EQ(gatherer->prices[0].resource, (TestKey{"44b6073e", "Resource/Wood"}));
  EXPECT_EQ(gatherer->prices[0].amount, 10);
  EXPECT_EQ(gatherer->home.Get(), &stump);
  // Camp carries a Marker too; the reference has to lead to the one on the flag.
  EXPECT_EQ(gatherer->marker.Get(), flag.GetBehaviour<SpecialMarker>());
  // A behaviour may refer to itself, so the reference has to work for an object still being read.
  EXPECT_EQ(gatherer->anyBehaviour.Get(), gatherer);
  EXPECT_EQ(gatherer->drop, TemplateRef("templates/crate.json"));
  EXPECT_EQ(gatherer->icon.Key(), "sprites/tree.png");
  EXPECT_EQ(gatherer->key, (TestKey{"k1", "Group/Key"}));
  EXPECT_EQ(gatherer->notAuthored, nullptr);

  auto* marker = camp.GetBehaviour<Marker>();
  ASSERT_NE(marker, nullptr);
  // Shows that camp got a plain Marker, so the class named in the file decides, not the most
  // derived one known.
  EXPECT_EQ(dynamic_cast<SpecialMarker*>(marker), nullptr);
  EXPECT_FALSE(marker->Enabled());
  EXPECT_EQ(marker->order, 2);
  auto* special = flag.GetBehaviour<SpecialMarker>();
  ASSERT_NE(special, nullptr);
  EXPECT_EQ(special->order, 5) << "base class fields are read too";
  EXPECT_FLOAT_EQ(special->extra, 0.75f);
}

TEST_F(SceneFileRoundTripTest, WriterGivesTheFileBack) {
  Scene& scene = Load("scenes/roundtrip.json");
  const Json written = SceneWriter::Write(scene.RootObjects());
  // Compares the whole document, so the fixture must be spelt as the writer spells it. A rotation
  // given as a quaternion where the writer gives three angles would load alike and still fail
  // here.
  EXPECT_EQ(Unordered(written), ReadFixture("scenes/roundtrip.json")) << written.dump(2);
}

TEST_F(SceneFileRoundTripTest, WrittenTextReadsBackToTheSameObjects) {
  Scene& scene = Load("scenes/roundtrip.json");
  const std::string text = SceneWriter::WriteText(scene.RootObjects());
  auto document = SceneDocument::ParseText(text, "written.json", SceneDocument::Kind::Scene);
  // The original scene stays loaded beside the copy, so a reference that wrongly led back to it
  // would not be null; only the pointer checks below tell the two apart.
  Scene& copy = engine.CreateScene("written.json");
  SceneBuilder builder(engine, document, &copy);
  const std::vector<GameObject*> roots = builder.Finish();
  ASSERT_EQ(roots.size(), 2u);
  auto* gatherer = roots[0]->GetBehaviour<Gatherer>();
  ASSERT_NE(gatherer, nullptr);
  EXPECT_EQ(gatherer->home.Get(), roots[0]->Children()[0]) << "references point into the new copy";
  EXPECT_EQ(gatherer->marker.Get(), roots[0]->Children()[1]->GetBehaviour<SpecialMarker>());
  EXPECT_EQ(Unordered(SceneWriter::Write(roots)), Unordered(SceneWriter::Write(scene.RootObjects())));
}

// Ids come from object names and must be unique in a file, so the second "Tree" becomes "Tree#2"
// and the reference to it has to use that id. With the bare name it would lead to the first tree.
TEST_F(SceneFileRoundTripTest, WriterNamesDuplicateObjectsApart) {
  Scene& scene = engine.CreateScene("made.json");
  GameObject& first = engine.CreateGameObject("Tree", &scene);
  GameObject& second = engine.CreateGameObject("Tree", &scene);
  auto& gatherer = first.AddBehaviour<Gatherer>();
  gatherer.home = &first;
  gatherer.route = {{&second, 1.0f, Vec3(0.0f)}};
  std::vector<GameObject*> roots{&first, &second};
  const Json written = SceneWriter::Write(roots);
  EXPECT_EQ(written["objects"][0]["id"], "Tree");
  EXPECT_EQ(written["objects"][1]["id"], "Tree#2");
  EXPECT_EQ(written["objects"][0]["behaviours"][0]["route"][0]["target"]["ref"], "Tree#2");
  // Parsing refuses duplicate and unknown ids, so this confirms that the ids made up by the writer
  // hold together.
  EXPECT_NO_THROW((void)SceneDocument::Parse(written, "made.json", SceneDocument::Kind::Scene));
}

// Both objects are in the same scene, but only one is handed to the writer. What counts is the
// trees given: a reference out of them has no id to be written as, so writing throws and doesn't
// drop the reference.
TEST_F(SceneFileRoundTripTest, WriterRefusesReferencesLeavingTheTrees) {
  Scene& scene = engine.CreateScene("made.json");
  GameObject& inside = engine.CreateGameObject("Inside", &scene);
  GameObject& outside = engine.CreateGameObject("Outside", &scene);
  inside.AddBehaviour<Gatherer>().home = &outside;
  std::vector<GameObject*> roots{&inside};
  EXPECT_THROW((void)SceneWriter::Write(roots), std::logic_error);
}

// The file refers to an object, while the field wants an interface; the reader must find the
// behaviour on that object that implements it. Calling Ping through the reference proves the
// pointer is usable as that interface.
TEST_F(SceneFileRoundTripTest, ReferenceToAnInterfaceFindsTheBehaviourImplementingIt) {
  Scene& scene = Load("scenes/ping.json");
  auto* pinger = scene.RootObjects()[1]->GetBehaviour<Pinger>();
  ASSERT_NE(pinger, nullptr);
  ASSERT_TRUE(pinger->target);
  EXPECT_EQ(pinger->target->Ping(), 7);
}

TEST_F(SceneFileRoundTripTest, TemplateInstancesGetTheirOwnCopiesAndOverrides) {
  Scene& scene = Load("scenes/instances.json");
  ASSERT_EQ(scene.RootObjects().size(), 2u);
  GameObject& a = *scene.RootObjects()[0];
  GameObject& b = *scene.RootObjects()[1];
  EXPECT_EQ(a.Name(), "Crate A");
  EXPECT_EQ(b.Name(), "Crate");
  EXPECT_EQ(a.GetTransform().LocalPosition(), (Vec3{5, 0, 0}));
  EXPECT_FALSE(b.ActiveSelf());
  // The instance adds a child of its own, which comes after those of the template. The other
  // instance keeps just the one.
  ASSERT_EQ(a.Children().size(), 2u);
  EXPECT_EQ(a.Children()[0]->Name(), "Lid");
  EXPECT_EQ(a.Children()[1]->Name(), "Label");
  ASSERT_EQ(b.Children().size(), 1u);

  EXPECT_EQ(a.GetBehaviour<Marker>()->order, 9) << "an instance overrides the template's fields";
  EXPECT_EQ(b.GetBehaviour<Marker>()->order, 1);
  ASSERT_NE(a.GetBehaviour<Gatherer>(), nullptr) << "an instance may add behaviours";
  // What an instance adds can refer to objects of the scene around it, here the other crate, while
  // the template's own ids, checked below, stay within the instance.
  EXPECT_EQ(a.GetBehaviour<Gatherer>()->home.Get(), &b);
  EXPECT_EQ(b.GetBehaviour<Gatherer>(), nullptr);
  // Marker, Recorder and Gatherer. Overriding Marker changes the one from the template and must
  // not add a second.
  EXPECT_EQ(a.Behaviours().size(), 3u);

  EXPECT_EQ(a.GetBehaviour<Recorder>()->partner.Get(), a.Children()[0]) << "template ids resolve within the instance";
  EXPECT_EQ(a.Children()[0]->GetBehaviour<Recorder>()->partner.Get(), &a);
  EXPECT_EQ(b.GetBehaviour<Recorder>()->partner.Get(), b.Children()[0]);
}

// Each pallet holds two crates from a further template, so the same ids occur in four crates.
// Every reference must find the copy in its own crate or pallet.
TEST_F(SceneFileRoundTripTest, TemplatesInsideTemplatesKeepEveryCopyApart) {
  Scene& scene = Load("scenes/nested.json");
  ASSERT_EQ(scene.RootObjects().size(), 2u);
  for (GameObject* pallet : scene.RootObjects()) {
    ASSERT_EQ(pallet->Children().size(), 2u);
    GameObject& first = *pallet->Children()[0];
    GameObject& second = *pallet->Children()[1];
    EXPECT_EQ(first.Name(), "First");
    EXPECT_EQ(second.Name(), "Second");
    auto* gatherer = pallet->GetBehaviour<Gatherer>();
    EXPECT_EQ(gatherer->home.Get(), &second);
    EXPECT_EQ(gatherer->route[0].target.Get(), &first);
    EXPECT_EQ(first.GetBehaviour<Recorder>()->partner.Get(), first.Children()[0]);
    EXPECT_EQ(second.GetBehaviour<Recorder>()->partner.Get(), pallet) << "overridden in the outer template";
    // Only the crate's own reference was overridden; its child must still lead back to this crate.
    EXPECT_EQ(second.Children()[0]->GetBehaviour<Recorder>()->partner.Get(), &second);
  }
  EXPECT_NE(scene.RootObjects()[0]->Children()[0], scene.RootObjects()[1]->Children()[0]);
}

// Quotes, commas, colons and backslashes also have a meaning in JSON, so text laid out without
// regard for string contents would break on them.
TEST_F(SceneFileRoundTripTest, WrittenTextKeepsAwkwardStrings) {
  Scene& scene = engine.CreateScene("made.json");
  GameObject& object = engine.CreateGameObject("Name with \"quotes\", colons: and \\", &scene);
  object.AddBehaviour<Gatherer>().label = "a, \"b\": c\\";
  std::vector<GameObject*> roots{&object};
  const std::string text = SceneWriter::WriteText(roots);
  auto document = SceneDocument::ParseText(text, "made.json", SceneDocument::Kind::Scene);
  ASSERT_EQ(document->Roots().size(), 1u);
  EXPECT_EQ(document->Roots()[0].name, object.Name());
  // Text and tree come from separate writer calls and must hold the same data.
  EXPECT_EQ(Unordered(Json::parse(text)), Unordered(SceneWriter::Write(roots))) << text;
}

// The three ways an override acts: a record is merged member by member, a list is replaced as a
// whole, and a reference is replaced, also by null. The first instance changes the weight of its
// point and keeps its target; the second changes the target and keeps the weight of 3.
TEST_F(SceneFileRoundTripTest, InstanceOverridesMergeRecordsAndReplaceListsAndReferences) {
  Scene& scene = Load("scenes/overrides.json");
  ASSERT_EQ(scene.RootObjects().size(), 3u);
  GameObject& merged = *scene.RootObjects()[0];
  GameObject& retargeted = *scene.RootObjects()[1];
  GameObject& y = *scene.RootObjects()[2];

  auto* holder = merged.GetBehaviour<Holder>();
  EXPECT_EQ(holder->point.target.Get(), &merged) << "members the override leaves out stay as the template has them";
  EXPECT_FLOAT_EQ(holder->point.weight, 5.0f);
  EXPECT_EQ(holder->point.offset, Vec3(1.0f));
  ASSERT_EQ(holder->points.size(), 1u) << "a list is replaced whole";
  EXPECT_EQ(holder->points[0].target.Get(), &y);
  EXPECT_EQ(holder->other.Get(), nullptr) << "null replaces the template's reference";

  auto* other = retargeted.GetBehaviour<Holder>();
  EXPECT_EQ(other->point.target.Get(), &y);
  EXPECT_FLOAT_EQ(other->point.weight, 3.0f);
  ASSERT_EQ(other->points.size(), 2u);
  // Template references that were not overridden still resolve inside this instance, although
  // another one now leads out to a different root.
  EXPECT_EQ(other->points[1].target.Get(), retargeted.Children()[0]);
  EXPECT_EQ(other->other.Get(), retargeted.Children()[0]);
}

// A scene without objects is valid and must count as loaded, in contrast to bad/no_objects.json,
// which is refused.
TEST_F(SceneFileRoundTripTest, AnEmptySceneLoads) {
  Scene& scene = Load("scenes/empty.json");
  EXPECT_TRUE(scene.IsLoaded());
  EXPECT_TRUE(scene.RootObjects().empty());
}

}  // namespace platform::testing
