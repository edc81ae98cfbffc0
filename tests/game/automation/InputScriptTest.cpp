/*
 * Covers the parser that turns script text or a script file into a list of steps. Accepted scripts
 * are compared step by step, including the source line stored in each step and the defaults filled
 * in for omitted values. Refused scripts are compared by their complete error message, so the
 * wording, the file name and the line number are all part of what is checked. The file tests show
 * that reading from disk uses the same parser with the path as the script's name.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/automation/InputScript.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

using platform::Vec2;

// Mirrors the fields of a parsed step. When hasPoint is false, the point is still expected to be
// zero.
struct Expected {
  InputStepKind kind;
  Vec2 point;
  bool hasPoint;
  std::int64_t frames;
  int line;
};

void ExpectSteps(const InputScript& script, const std::vector<Expected>& expected) {
  // A different count ends this helper before the loop could index past the shorter list.
  ASSERT_EQ(script.steps.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const InputStep& step = script.steps[i];
    EXPECT_EQ(step.kind, expected[i].kind);
    EXPECT_FLOAT_EQ(step.point.x, expected[i].point.x);
    EXPECT_FLOAT_EQ(step.point.y, expected[i].point.y);
    EXPECT_EQ(step.hasPoint, expected[i].hasPoint);
    EXPECT_EQ(step.frames, expected[i].frames);
    EXPECT_EQ(step.line, expected[i].line);
  }
}

// The message of the refusal, or "taken" when the script was read.
template <class Read>
std::string RefusalOf(Read read) {
  // A bad script that is accepted gives a text that matches no expected message, so the comparison
  // fails. Exceptions of another type are not caught here and fail the test themselves.
  try {
    (void)read();
  } catch (const InputScriptError& error) {
    return error.what();
  }
  return "taken";
}

TEST(InputScriptTest, ReadsEveryStepWithItsLine) {
  // The script mixes in forms that must be tolerated: comment and blank lines, a trailing comment,
  // indentation, a Windows line ending, fractions and a negative coordinate.
  const InputScript script = ParseInputScript(
      "# walk up to the tree, then tap the button\n"
      "\n"
      "wait 30\n"
      "joystick 0 1 120   # straight up\n"
      "  joystick -0.7071 0.7071 5\r\n"
      "press 540 600\n"
      "drag 700.5 600\n"
      "drag 700 900 10\n"
      "release\n"
      "press 10 10\n"
      "release 20 -5\n"
      "tap 540 1700\n",
      "walk.txt");
  EXPECT_EQ(script.name, "walk.txt");
  ExpectSteps(script, {
                          {InputStepKind::Wait, {0, 0}, false, 30, 3},
                          {InputStepKind::Joystick, {0, 1}, true, 120, 4},
                          {InputStepKind::Joystick, {-0.7071f, 0.7071f}, true, 5, 5},
                          {InputStepKind::Press, {540, 600}, true, 1, 6},
                          {InputStepKind::Drag, {700.5f, 600}, true, 1, 7},
                          {InputStepKind::Drag, {700, 900}, true, 10, 8},
                          {InputStepKind::Release, {0, 0}, false, 1, 9},
                          {InputStepKind::Press, {10, 10}, true, 1, 10},
                          {InputStepKind::Release, {20, -5}, true, 1, 11},
                          {InputStepKind::Tap, {540, 1700}, true, 1, 12},
                      });
}

TEST(InputScriptTest, AnEmptyScriptHasNoSteps) {
  EXPECT_TRUE(ParseInputScript("", "empty.txt").steps.empty());
  // Lines holding nothing but spaces are skipped just like empty ones.
  EXPECT_TRUE(ParseInputScript("# nothing yet\n\n   \n", "comments.txt").steps.empty());
}

TEST(InputScriptTest, RefusesABadScriptNamingTheFileAndLine) {
  struct Case {
    std::string text;
    std::string message;
  };
  // The cases run from unknown names, which are case-sensitive, through wrong value counts and
  // unreadable numbers to steps that do not fit the pointer's state. The texts nan and inf are
  // refused although common number parsers accept them. The twenty-digit frame count is beyond the
  // 64-bit range and must be refused, not wrapped around. The deflection (1, 1) has a length of
  // about 1.41. Pointer-state messages also name the line of the press that is still open.
  const std::vector<Case> cases{
      {"wait 5\njump 1 2\n", "s.txt:2: unknown step \"jump\"; expected joystick, press, drag, release, tap or wait"},
      {"Wait 5\n", "s.txt:1: unknown step \"Wait\"; expected joystick, press, drag, release, tap or wait"},
      {"joystick 0 1\n", "s.txt:1: joystick takes X Y FRAMES, got 2 values"},
      {"press 1\n", "s.txt:1: press takes X Y, got 1 value"},
      {"press 1 2\nrelease 3\n", "s.txt:2: release takes [X Y], got 1 value"},
      {"press 1 2\ndrag 1 2 3 4\n", "s.txt:2: drag takes X Y [FRAMES], got 4 values"},
      {"wait\n", "s.txt:1: wait takes FRAMES, got 0 values"},
      {"tap 1 2 3\n", "s.txt:1: tap takes X Y, got 3 values"},
      {"tap left 2\n", "s.txt:1: expected a number for X, got \"left\""},
      {"tap 1 2px\n", "s.txt:1: expected a number for Y, got \"2px\""},
      {"tap nan 2\n", "s.txt:1: expected a number for X, got \"nan\""},
      {"tap 1 inf\n", "s.txt:1: expected a number for Y, got \"inf\""},
      {"wait 0\n", "s.txt:1: FRAMES must be a whole number of at least 1, got \"0\""},
      {"wait -3\n", "s.txt:1: FRAMES must be a whole number of at least 1, got \"-3\""},
      {"wait 1.5\n", "s.txt:1: FRAMES must be a whole number of at least 1, got \"1.5\""},
      {"joystick 0 1 99999999999999999999\n",
       "s.txt:1: FRAMES must be a whole number of at least 1, got \"99999999999999999999\""},
      {"joystick 1 1 10\n", "s.txt:1: the joystick deflection (1, 1) is longer than 1"},
      {"drag 1 2\n", "s.txt:1: drag with the pointer not pressed; press it first"},
      {"press 1 2\nrelease\nrelease\n", "s.txt:3: release with the pointer not pressed; press it first"},
      {"press 1 2\nwait 3\npress 4 5\n",
       "s.txt:3: press while the pointer is still pressed (since line 1); release it first"},
      {"press 1 2\ntap 4 5\n", "s.txt:2: tap while the pointer is still pressed (since line 1); release it first"},
      {"press 1 2\njoystick 0 1 4\n",
       "s.txt:2: joystick while the pointer is still pressed (since line 1); release it first"},
  };
  for (const Case& c : cases) {
    // The script text is added to the failure message, since the table's rows have no names.
    EXPECT_EQ(RefusalOf([&] { return ParseInputScript(c.text, "s.txt"); }), c.message) << c.text;
  }
}

TEST(InputScriptTest, ReadsAFileAndRefusesOneThatCannotBeRead) {
  platform::testing::TempFolder folder("input-script");
  const auto file = folder / "walk.txt";
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before it is read.
  std::ofstream(file) << "wait 2\njoystick 0 -1 3\n";
  const InputScript script = ReadInputScript(file);
  // The full path becomes the script's name, which is why the parse error for bad.txt below starts
  // with it.
  EXPECT_EQ(script.name, file.string());
  ASSERT_EQ(script.steps.size(), 2u);
  EXPECT_EQ(script.steps[1].kind, InputStepKind::Joystick);

  std::ofstream(folder / "bad.txt") << "wait 2\nwait two\n";
  EXPECT_EQ(RefusalOf([&] { return ReadInputScript(folder / "bad.txt"); }),
            (folder / "bad.txt").string() + ":2: FRAMES must be a whole number of at least 1, got \"two\"");
  EXPECT_EQ(RefusalOf([&] { return ReadInputScript(folder / "missing.txt"); }),
            "cannot read the input script " + (folder / "missing.txt").string() + ": no such file");
  // A folder exists but cannot be read as a script, so it gets its own reason instead of being
  // reported as missing.
  EXPECT_EQ(RefusalOf([&] { return ReadInputScript(folder.Path()); }),
            "cannot read the input script " + folder.Path().string() + ": it is a folder");
}

}  // namespace
}  // namespace game
