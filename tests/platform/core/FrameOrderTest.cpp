/*
 * Checks the order of work inside one Engine::Step and how frame time is turned into fixed steps.
 * Stage handlers, behaviour hooks and a coroutine write to one journal, which is compared with the
 * full expected sequence. The remaining tests count fixed steps and read the engine's clock,
 * during a fixed step or after whole frames.
 */
#include <gtest/gtest.h>

#include "RecordingBehaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Task.h"

namespace platform {
namespace {

using testing::RecordingBehaviour;

// The journal is held by reference across the suspension, so it must outlive the task.
Task<> YieldOnce(std::vector<std::string>& journal) {
  co_await NextFrame();
  journal.push_back("task:continued");
}

// One frame of 0.02 s runs exactly one fixed step, so every stage appears once.
TEST(FrameOrderTest, StagesRunInTheDocumentedOrder) {
  Engine engine;
  std::vector<std::string> journal;
  GameObject& object = engine.CreateGameObject("o");
  object.AddBehaviour<RecordingBehaviour>(&journal, "b");

  std::vector<Subscription> handlers;
  for (auto [stage, name] : {std::pair{Stage::Input, "input"}, std::pair{Stage::PhysicsSimulation, "simulate"},
                             std::pair{Stage::PhysicsCallbacks, "contacts"}, std::pair{Stage::Navigation, "navigation"},
                             std::pair{Stage::Tweens, "tweens"}, std::pair{Stage::Animators, "animators"},
                             std::pair{Stage::Graphs, "graphs"}, std::pair{Stage::Render, "render"}}) {
    // Each handler takes its own copy of the name, since the loop variables are gone by the time
    // the stage runs. The subscriptions are stored because a handler stays attached only as long
    // as its subscription.
    handlers.push_back(
        engine.AddStageHandler(stage, [&journal, name = std::string(name)] { journal.push_back("stage:" + name); }));
  }
  // Starts a task and requests destruction in mid-frame. The task continues in this same frame,
  // after the graphs, and the object still gets its late update; it is disabled and destroyed only
  // after rendering.
  handlers.push_back(engine.AddStageHandler(Stage::Tweens, [&] {
    static bool once = false;
    if (!once) {
      once = true;
      YieldOnce(journal).Forget();
      engine.Destroy(object);
    }
  }));
  // Drops whatever was recorded while the object was set up, so the comparison starts with the
  // input stage.
  journal.clear();
  engine.Step(0.02);

  const std::vector<std::string> expected{"stage:input",     "b:started",        "b:fixed",      "stage:simulate",
                                          "stage:contacts",  "stage:navigation", "b:update",     "stage:tweens",
                                          "stage:animators", "b:late",           "stage:graphs", "task:continued",
                                          "stage:render",    "b:disable",        "b:destroyed"};
  EXPECT_EQ(journal, expected);
}

struct FixedStepCase {
  double frameTime;
  int frames;
  int expectedSteps;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a case in its
// messages.
void PrintTo(const FixedStepCase& c, std::ostream* out) { *out << c.frames << " frames of " << c.frameTime << " s"; }

class FixedStepTest : public ::testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedStepTest, StepsFollowTheAccumulatedTime) {
  const FixedStepCase c = GetParam();
  Engine engine;
  int steps = 0;
  // The simulation stage runs once per fixed step, so counting its calls counts the steps.
  auto handler = engine.AddStageHandler(Stage::PhysicsSimulation, [&] { ++steps; });
  for (int i = 0; i < c.frames; ++i) engine.Step(c.frameTime);
  EXPECT_EQ(steps, c.expectedSteps);
}

// Unused time must carry over between frames. A frame of 1/64 s (0.015625 s) is shorter than the
// 0.02 s step, yet 64 of them make 1 s and so 50 steps; frames of 0.01 s give a step every second
// frame.
INSTANTIATE_TEST_SUITE_P(Cases, FixedStepTest,
                         ::testing::Values(FixedStepCase{1.0 / 64.0, 64, 50},  // 1 s of default headless frames
                                           FixedStepCase{0.02, 10, 10}, FixedStepCase{0.01, 10, 5},
                                           FixedStepCase{0.5, 1, 5},      // clamped to 0.1 s: 5 steps
                                           FixedStepCase{0.0, 100, 0}));  // clamped to 0.1 ms: 0.01 s, no step

TEST(FrameOrderTest, TimeIsCountedWithTheFixedFrameTime) {
  Engine engine;
  // 1/64 is exact in binary, so 64 additions give 1.0 without rounding error.
  engine.RunFrames(64);
  EXPECT_EQ(engine.GetTime().FrameCount(), 64);
  EXPECT_DOUBLE_EQ(engine.GetTime().TimeSinceStart(), 1.0);
  EXPECT_FLOAT_EQ(engine.GetTime().DeltaTime(), 1.0f / 64.0f);
}

TEST(FrameOrderTest, DeltaTimeReadsTheFixedStepDuringFixedSteps) {
  Engine engine;
  float seen = 0.0f;
  auto handler = engine.AddStageHandler(Stage::PhysicsSimulation, [&] { seen = engine.GetTime().DeltaTime(); });
  // This frame holds two fixed steps with 0.01 s left over. The handler must see the step length,
  // 0.02, and not the frame's 0.05.
  engine.Step(0.05);
  EXPECT_FLOAT_EQ(seen, 0.02f);
}

}  // namespace
}  // namespace platform
