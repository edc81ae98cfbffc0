/*
 * Checks lists whose elements are records of different classes behind one base pointer. Each
 * element names its class in "type", and the classes that may appear are those registered with
 * Step as their base. Scene text made by SceneWith is parsed into a SceneDocument, built into the
 * fixture's engine by SceneBuilder, and the outcome is read back as strings through Describe.
 * Further tests write the objects out and read them again, clone them, and check where and how bad
 * records are refused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/LoadError.h"
#include "platform/assets/SceneBuilder.h"
#include "platform/assets/SceneDocument.h"
#include "platform/assets/SceneWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"

namespace platform::testing {

namespace {

// A routine of steps of several kinds, authored as one list: the shape of a
// level's task chain.
class Step {
 public:
  virtual ~Step() = default;
  [[nodiscard]] virtual std::string Describe() const = 0;

 protected:
  // Copying is protected so that derived steps stay copyable, while assigning through a Step&,
  // which would drop the derived fields, does not compile outside the family.
  Step() = default;
  Step(const Step&) = default;
  Step& operator=(const Step&) = default;

 private:
  static const Registered registration_;
};

class WalkStep final : public Step {
 public:
  ObjRef<GameObject> to;
  float speed = 1.0f;
  [[nodiscard]] std::string Describe() const override {
    // Uses the target's current name, so a later rename shows in the text and tells which object
    // the reference leads to. The speed is cut to a whole number: 1.5 would read as 1.
    return "walk to " + (to ? to->Name() : std::string("nowhere")) + " at " + std::to_string(static_cast<int>(speed));
  }

 private:
  static const Registered registration_;
};

class WaitStep final : public Step {
 public:
  int seconds = 0;
  [[nodiscard]] std::string Describe() const override { return "wait " + std::to_string(seconds); }

 private:
  static const Registered registration_;
};

// A plain record that is not a step.
struct Stranger {
  int value = 0;
  static const Registered registration_;
};

class Routine final : public Behaviour {
 public:
  // Held by base pointer because the elements differ in class. A null element is allowed and keeps
  // its place in the list.
  std::vector<std::shared_ptr<Step>> steps;

 private:
  static const Registered registration_;
};

// Step is registered with no fields and, being abstract, can't be made from a file. WalkStep and
// WaitStep join its family through Base<Step>(), and Stranger below does not, which is why naming
// it in a step list is refused. The NoType case expects the choices in the order registered here:
// WalkStep, WaitStep.
const Registered Step::registration_ = Reflect<Step>("Step").Register();
const Registered WalkStep::registration_ =
    Reflect<WalkStep>("WalkStep").Base<Step>().Field("to", &WalkStep::to).Field("speed", &WalkStep::speed).Register();
const Registered WaitStep::registration_ =
    Reflect<WaitStep>("WaitStep").Base<Step>().Field("seconds", &WaitStep::seconds).Register();
const Registered Stranger::registration_ = Reflect<Stranger>("Stranger").Field("value", &Stranger::value).Register();
const Registered Routine::registration_ =
    Reflect<Routine>("Routine").Base<Behaviour>().Field("steps", &Routine::steps).Register();

// The routine is the only behaviour of the first root, so the error paths below start with
// objects[0].behaviours[0].steps. "well" lies inside the walker's tree and "gate" outside it, and
// both come later in the text than the steps that refer to them. The steps are pasted in as they
// are and must be JSON themselves.
std::string SceneWith(const std::string& steps) {
  return R"({"objects": [
    {"id": "walker", "name": "Walker", "behaviours": [{"class": "Routine", "steps": )" +
         steps + R"(}],
     "children": [{"id": "well", "name": "Well"}]},
    {"id": "gate", "name": "Gate"}
  ]})";
}

// A null element becomes "none", so the result has one entry per element and positions can be
// compared.
std::vector<std::string> Describe(const Routine& routine) {
  std::vector<std::string> described;
  for (const auto& step : routine.steps) described.push_back(step ? step->Describe() : "none");
  return described;
}

class PolymorphicRecordTest : public ::testing::Test {
 protected:
  // Returns the roots in file order: the walker is roots[0] and the gate roots[1].
  std::vector<GameObject*> Build(const std::string& text) {
    auto document = SceneDocument::ParseText(text, "routine.json", SceneDocument::Kind::Scene);
    SceneBuilder builder(engine, document, &scene);
    return builder.Finish();
  }

  Engine engine;
  // Initialised from engine, so it must stay declared after it.
  Scene& scene = engine.CreateScene("routine.json");
};

}  // namespace

TEST_F(PolymorphicRecordTest, EachElementIsMadeAsTheClassItNamesWithReferencesIntoTheFile) {
  // The last step gives no speed and so keeps the member's default, 1.
  const auto roots = Build(SceneWith(
      R"([{"type": "WalkStep", "to": {"ref": "gate"}, "speed": 3}, {"type": "WaitStep", "seconds": 2}, null,
          {"type": "WalkStep", "to": {"ref": "well"}}])"));
  const auto* routine = roots[0]->GetBehaviour<Routine>();
  ASSERT_NE(routine, nullptr);
  EXPECT_EQ(Describe(*routine), (std::vector<std::string>{"walk to Gate at 3", "wait 2", "none", "walk to Well at 1"}));
}

TEST_F(PolymorphicRecordTest, WrittenRecordsNameTheirClassAndReadBackAlike) {
  const auto roots =
      Build(SceneWith(R"([{"type": "WaitStep", "seconds": 4}, {"type": "WalkStep", "to": {"ref": "gate"}}])"));
  const Json written = SceneWriter::Write(roots);
  const Json& steps = written["objects"][0]["behaviours"][0]["steps"];
  EXPECT_EQ(steps[0]["type"], "WaitStep");
  EXPECT_EQ(steps[1]["type"], "WalkStep");
  // The first scene stays alive beside this one, so both sets of objects exist in the engine while
  // the written text is built again.
  Scene& copy = engine.CreateScene("written.json");
  SceneBuilder builder(engine, SceneDocument::Parse(written, "written.json", SceneDocument::Kind::Scene), &copy);
  const auto again = builder.Finish();
  EXPECT_EQ(Describe(*again[0]->GetBehaviour<Routine>()), (std::vector<std::string>{"wait 4", "walk to Gate at 1"}));
  EXPECT_EQ(again[0]->GetBehaviour<Routine>()->steps[1]->Describe(), "walk to Gate at 1");
}

TEST_F(PolymorphicRecordTest, AClonesRecordsReferToTheClonesOwnObjects) {
  const auto roots = Build(SceneWith(R"([{"type": "WalkStep", "to": {"ref": "well"}, "speed": 2}])"));
  GameObject& walker = *roots[0];
  // The original child is renamed before cloning and the clone's child after it. If both routines
  // shared one step, or the clone's step still pointed at the original well, the two descriptions
  // would name the same object and one check would fail.
  roots[0]->Children()[0]->SetName("Old Well");
  GameObject& clone = Instantiate(walker);
  clone.Children()[0]->SetName("New Well");
  EXPECT_EQ(Describe(*walker.GetBehaviour<Routine>()), std::vector<std::string>{"walk to Old Well at 2"});
  EXPECT_EQ(Describe(*clone.GetBehaviour<Routine>()), std::vector<std::string>{"walk to New Well at 2"});
}

// One refused step list. The name becomes part of the test's name, so it must be unique and made
// of letters, digits or underscores. The path has to match exactly; the problem need only occur in
// the message.
struct BadRoutine {
  std::string name;
  std::string steps;
  std::string path;
  std::string problem;
};

class BadPolymorphicRecordTest : public ::testing::TestWithParam<BadRoutine> {};

// Only parses and never builds, so each of these faults has to be found before any object is made.
TEST_P(BadPolymorphicRecordTest, IsRefusedWithThePlaceAndWhatWasExpected) {
  const BadRoutine& bad = GetParam();
  try {
    (void)SceneDocument::ParseText(SceneWith(bad.steps), "routine.json", SceneDocument::Kind::Scene);
    FAIL() << "accepted " << bad.steps;
  } catch (const LoadError& error) {
    EXPECT_EQ(error.Path(), bad.path) << error.what();
    EXPECT_NE(error.Problem().find(bad.problem), std::string::npos) << error.what();
  }
}

// The path ends at the narrowest place that exists in the text. A record without a "type" is
// reported at the record itself, steps[0], while a wrong type is reported at steps[0].type and an
// unknown id at steps[0].to.ref.
INSTANTIATE_TEST_SUITE_P(
    Steps, BadPolymorphicRecordTest,
    ::testing::Values(
        BadRoutine{"NoType", R"([{"seconds": 2}])", "objects[0].behaviours[0].steps[0]",
                   "expected a \"type\" naming the record's class, there is none; one of WalkStep, WaitStep"},
        BadRoutine{"UnknownType", R"([{"type": "RunStep"}])", "objects[0].behaviours[0].steps[0].type",
                   "unknown record class \"RunStep\" for a Step"},
        BadRoutine{"RecordOfAnotherFamily", R"([{"type": "Stranger", "value": 1}])",
                   "objects[0].behaviours[0].steps[0].type", "unknown record class \"Stranger\""},
        BadRoutine{"TheBaseItself", R"([{"type": "Step"}])", "objects[0].behaviours[0].steps[0].type",
                   "unknown record class \"Step\""},
        BadRoutine{"FieldOfAnotherStep", R"([{"type": "WaitStep", "speed": 2}])",
                   "objects[0].behaviours[0].steps[0].speed", "unknown field of WaitStep"},
        BadRoutine{"TypeNotAName", R"([{"type": 3}])", "objects[0].behaviours[0].steps[0].type", "a class name"},
        BadRoutine{"NotAnObject", R"([4])", "objects[0].behaviours[0].steps[0]", "null or an object"},
        BadRoutine{"MissingReference", R"([{"type": "WalkStep", "to": {"ref": "tower"}}])",
                   "objects[0].behaviours[0].steps[0].to.ref", "no object has the id \"tower\""}),
    [](const ::testing::TestParamInfo<BadRoutine>& info) { return info.param.name; });

}  // namespace platform::testing
