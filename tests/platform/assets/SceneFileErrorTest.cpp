/*
 * Checks that scene and template files with faults are refused with a LoadError that names the
 * file, the path inside it and what was expected. The table kBadFiles drives one parameterised
 * test, which reads each file through SceneDocument::ReadFile and compares the error with its row.
 * Two plain tests add what the table can't hold: the line number of a syntax error, and a template
 * instance in text parsed without a folder. No scene is built, so each fault has to surface while
 * the document is read.
 */
#include <gtest/gtest.h>

#include "platform/assets/LoadError.h"
#include "platform/assets/SceneDocument.h"
#include "tests/platform/assets/TestBehaviours.h"

namespace platform::testing {

namespace {

struct BadFile {
  // Used as the test's suffix, so it must be unique and hold only letters, digits or underscores.
  const char* name;  // test name
  const char* key;
  // Decides which rules apply: the demand for exactly one root is tested on a file read as a
  // template.
  SceneDocument::Kind kind;
  // Differs from the key when the fault lies in a template that the scene brings in, as in
  // TemplateContainingItself.
  const char* file;     // the file the error names
  // Compared exactly. Empty when there is no document to point into, because the file is missing
  // or is not JSON.
  const char* path;     // the path inside it
  const char* problem;  // part of what it says was expected
};

constexpr auto kScene = SceneDocument::Kind::Scene;
constexpr auto kTemplate = SceneDocument::Kind::Template;

// Each row pairs a file with a single expected error. A misspelt key or field is reported at a
// path that ends in the misspelt name, such as objects[0].childern. A missing template is reported
// in the scene that names it, at the "template" key. In the cycle, the scene leads to cycle_a,
// which holds cycle_b, which holds cycle_a again; the error belongs to cycle_b, where the loop
// closes, and its message spells out the whole chain.
const BadFile kBadFiles[] = {
    {"UnknownClass", "bad/unknown_class.json", kScene, "bad/unknown_class.json", "objects[0].behaviours[1].class",
     "unknown class \"Nope\""},
    {"WrongTypeDeepInside", "bad/wrong_type.json", kScene, "bad/wrong_type.json",
     "objects[1].children[0].behaviours[1].maxHP", "expected a number, found the string \"lots\""},
    {"MissingReferencedId", "bad/missing_ref.json", kScene, "bad/missing_ref.json", "objects[0].behaviours[0].home.ref",
     "no object has the id \"ghost\""},
    {"DuplicateBehaviour", "bad/duplicate_behaviour.json", kScene, "bad/duplicate_behaviour.json",
     "objects[0].behaviours[1]", "duplicate behaviour Marker"},
    {"MalformedJson", "bad/malformed.json", kScene, "bad/malformed.json", "", "expected well-formed JSON"},
    {"MissingFile", "bad/does_not_exist.json", kScene, "bad/does_not_exist.json", "", "expected an existing file"},
    {"DuplicateId", "bad/duplicate_id.json", kScene, "bad/duplicate_id.json", "objects[1].id", "duplicate id \"x\""},
    {"UnknownField", "bad/unknown_field.json", kScene, "bad/unknown_field.json", "objects[0].behaviours[0].maxHp",
     "unknown field of Gatherer; expected one of maxHP, parts"},
    {"NotABehaviour", "bad/not_a_behaviour.json", kScene, "bad/not_a_behaviour.json", "objects[0].behaviours[0].class",
     "expected a behaviour class, \"DataAsset\" is not one"},
    {"AbstractClass", "bad/abstract.json", kScene, "bad/abstract.json", "objects[0].behaviours[0].class", "abstract"},
    {"ReferencedBehaviourOfWrongClass", "bad/wrong_behaviour_class.json", kScene, "bad/wrong_behaviour_class.json",
     "objects[0].behaviours[0].marker.behaviour", "expected a Marker, Gatherer is not one"},
    {"ReferencedBehaviourNotOnObject", "bad/behaviour_not_on_object.json", kScene, "bad/behaviour_not_on_object.json",
     "objects[0].behaviours[0].marker.behaviour", "it has no Marker"},
    {"ReferencedObjectWithoutTheBehaviour", "bad/no_matching_behaviour.json", kScene, "bad/no_matching_behaviour.json",
     "objects[0].behaviours[0].marker.ref", "expected an object with a Marker"},
    {"BehaviourGivenForSceneObjectField", "bad/behaviour_on_object_ref.json", kScene,
     "bad/behaviour_on_object_ref.json", "objects[0].behaviours[0].home.behaviour", "expected no \"behaviour\""},
    {"UnknownEnumName", "bad/bad_enum.json", kScene, "bad/bad_enum.json", "objects[0].behaviours[0].tool",
     "expected one of Axe, Pickaxe, Shovel (or its number), found the string \"Hammer\""},
    {"AssetKeyLeavingTheFolder", "bad/bad_key.json", kScene, "bad/bad_key.json", "objects[0].behaviours[0].drop",
     "expected a valid asset key"},
    {"IntegerOutOfRange", "bad/int_range.json", kScene, "bad/int_range.json", "objects[0].behaviours[0].small",
     "expected an integer in [0, 255], found the number 300"},
    {"WrongTypeInsideRecordList", "bad/record_field.json", kScene, "bad/record_field.json",
     "objects[0].behaviours[0].route[1].offset", "expected an array of 3 numbers"},
    {"UnknownObjectKey", "bad/unknown_key.json", kScene, "bad/unknown_key.json", "objects[0].childern", "unknown key"},
    {"LayerOutOfRange", "bad/layer.json", kScene, "bad/layer.json", "objects[0].layer",
     "expected an integer in [0, 31]"},
    {"NoObjects", "bad/no_objects.json", kScene, "bad/no_objects.json", "objects", "expected an array of objects"},
    {"TemplateWithTwoRoots", "templates/two_roots.json", kTemplate, "templates/two_roots.json", "objects",
     "expected exactly one root object in a template, found 2"},
    {"MissingTemplateFile", "bad/missing_template.json", kScene, "bad/missing_template.json", "objects[0].template",
     "expected the key of an existing template file"},
    {"TemplateContainingItself", "bad/cycle.json", kScene, "templates/cycle_b.json", "objects[0].children[0].template",
     "templates/cycle_a.json -> templates/cycle_b.json -> templates/cycle_a.json"},
    {"ReferenceToAnInterfaceNothingImplements", "bad/no_interface.json", kScene, "bad/no_interface.json",
     "objects[3].behaviours[1].target.ref", "expected an object with a platform::testing::IPingable"},
    {"DuplicateOverrideOfInstance", "bad/template_duplicate.json", kScene, "bad/template_duplicate.json",
     "objects[0].behaviours[1]", "duplicate behaviour Marker"},
};

class SceneFileErrorTest : public ::testing::TestWithParam<BadFile> {};

}  // namespace

TEST_P(SceneFileErrorTest, IsRefusedWithFilePathAndExpectation) {
  const BadFile& bad = GetParam();
  try {
    (void)SceneDocument::ReadFile(DataRoot(), bad.key, bad.kind);
    // Reached only if nothing was thrown; without it, a file wrongly accepted would pass the test
    // unnoticed.
    FAIL() << bad.key << " was accepted";
  } catch (const LoadError& error) {
    EXPECT_EQ(error.File(), bad.file) << error.what();
    EXPECT_EQ(error.Path(), bad.path) << error.what();
    EXPECT_NE(error.Problem().find(bad.problem), std::string::npos) << error.what();
    // The accessors above may be right while the full text leaves the file out, and what() is all
    // that a handler of std::exception can show.
    EXPECT_NE(std::string(error.what()).find(bad.file), std::string::npos) << "the message names the file";
  }
}

// Takes every row of the table, so a new row is a new test without further code. The last argument
// names each test after its row, where the default would be an index.
INSTANTIATE_TEST_SUITE_P(BadFiles, SceneFileErrorTest, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// A plain TEST can use this suite name because the parameterised cases run under
// BadFiles/SceneFileErrorTest. The table reads the same file but checks only the general message,
// so moving the fault within that file breaks this test alone.
TEST(SceneFileErrorTest, MalformedJsonTellsTheLine) {
  try {
    (void)SceneDocument::ReadFile(DataRoot(), "bad/malformed.json", kScene);
    FAIL();
  } catch (const LoadError& error) {
    EXPECT_NE(error.Problem().find("line 3"), std::string::npos) << error.what();
  }
}

// ParseText gets only the text and a name to report, with no folder to read templates from, so an
// instance has to be refused at its "template" key.
TEST(SceneFileErrorTest, TemplateInstancesNeedASource) {
  const char* text = R"({"objects": [{"template": "templates/crate.json"}]})";
  try {
    (void)SceneDocument::ParseText(text, "inline.json", kScene);
    FAIL();
  } catch (const LoadError& error) {
    EXPECT_EQ(error.Path(), "objects[0].template");
  }
}

}  // namespace platform::testing
