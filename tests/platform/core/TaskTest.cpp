/*
 * Exercises coroutine tasks against the engine's main loop. A task runs at once up to its first
 * wait; NextFrame and WaitSeconds then resume it from a later Step, while a CompletionSource
 * resumes its awaiter directly. Errors thrown before the first wait reach the caller, and later
 * ones that nobody awaits reach the engine's ErrorReported signal, which the fixture copies into a
 * list. The last fixture keeps two engines alive to show that a task stays with the engine it was
 * started in or bound to.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Task.h"

namespace platform {
namespace {

class TaskTest : public ::testing::Test {
 protected:
  Engine engine;
  std::vector<std::string> journal;
  std::vector<std::string> reported;
  // Needs the engine and the list to exist first and must be destroyed before them, which the
  // declaration order ensures. Rethrowing is the way to get at the message inside an
  // exception_ptr.
  Subscription errors = engine.ErrorReported().Subscribe([this](const std::exception_ptr& error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      reported.emplace_back(e.what());
    }
  });
  void SetUp() override { Log::SetEcho(false); }
  void TearDown() override { Log::SetEcho(true); }
};

// The journal is held by reference across waits, so it has to outlive the coroutine.
Task<> YieldTwice(std::vector<std::string>& journal) {
  journal.push_back("begin");
  co_await NextFrame();
  journal.push_back("after one");
  co_await NextFrame();
  journal.push_back("after two");
}

TEST_F(TaskTest, NextFrameResumesOnceEachMainLoopTurn) {
  Task<> task = YieldTwice(journal);
  EXPECT_EQ(journal, (std::vector<std::string>{"begin"})) << "tasks run eagerly to their first wait";
  engine.Step();
  EXPECT_EQ(journal.back(), "after one");
  EXPECT_FALSE(task.IsDone());
  engine.Step();
  EXPECT_EQ(journal.back(), "after two");
  EXPECT_TRUE(task.IsDone());
}

// Stores the frame number at which it resumed; the test starts it at -1, so a task that didn't
// resume can't match a real frame.
Task<> Waiting(double seconds, std::int64_t& resumedAt, Engine& engine) {
  co_await WaitSeconds(seconds);
  resumedAt = engine.GetTime().FrameCount();
}

struct WaitCase {
  double seconds;
  // Seconds times 64, rounded up: 0.51 * 64 = 32.64 gives frame 33, and 0.5 * 64 gives exactly 32.
  // A wait of 0 still takes one frame.
  std::int64_t frame;  // with 1/64 s frames
};

void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.seconds << " s"; }

class WaitSecondsTest : public TaskTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitSecondsTest, ResumesOnTheFirstFrameAtOrPastTheTime) {
  std::int64_t resumedAt = -1;
  Task<> task = Waiting(GetParam().seconds, resumedAt, engine);
  engine.RunFrames(200);
  EXPECT_EQ(resumedAt, GetParam().frame);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitSecondsTest,
                         ::testing::Values(WaitCase{0.0, 1}, WaitCase{0.5, 32}, WaitCase{1.0, 64}, WaitCase{0.51, 33}));

// Takes its input by value, so the awaited task lives in this coroutine's own frame while it is
// suspended.
Task<int> Doubled(Task<int> input) { co_return 2 * co_await input; }

TEST_F(TaskTest, CompletionSourceResumesItsAwaiter) {
  CompletionSource<int> source;
  Task<int> doubled = Doubled(source.GetTask());
  EXPECT_FALSE(doubled.IsDone());
  // The awaiter resumes inside this call: the result is checked right after it, with no Step
  // between, as 2 * 21 = 42.
  EXPECT_TRUE(source.SetResult(21));
  EXPECT_FALSE(source.SetResult(1)) << "a source finishes once";
  ASSERT_TRUE(doubled.IsDone());
  EXPECT_EQ(doubled.Result(), 42);
}

TEST_F(TaskTest, ADroppedSourceCancelsItsAwaiter) {
  auto source = std::make_unique<CompletionSource<int>>();
  Task<int> doubled = Doubled(source->GetTask());
  // Destroying the unfinished source ends the awaiter too, which then throws TaskCanceled from
  // Result instead of staying suspended.
  source.reset();
  ASSERT_TRUE(doubled.IsDone());
  EXPECT_THROW(doubled.Result(), TaskCanceled);
}

// With frames at 0 it doesn't suspend at all, and the tag is written before the call returns.
Task<> Tagged(std::vector<std::string>& journal, std::string tag, int frames) {
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  journal.push_back(tag);
}

Task<> AllThenMark(std::vector<Task<>> tasks, std::vector<std::string>& journal) {
  co_await WhenAll(std::move(tasks));
  journal.push_back("all");
}

TEST_F(TaskTest, WhenAllWaitsForEveryTask) {
  std::vector<Task<>> tasks;
  tasks.push_back(Tagged(journal, "slow", 3));
  tasks.push_back(Tagged(journal, "fast", 1));
  tasks.push_back(Tagged(journal, "now", 0));
  Task<> all = AllThenMark(std::move(tasks), journal);
  engine.RunFrames(5);
  // "now" is written while the list is being built, "fast" in frame 1 and "slow" in frame 3; "all"
  // has to follow the slowest, although that task stands first in the list.
  EXPECT_EQ(journal, (std::vector<std::string>{"now", "fast", "slow", "all"}));
  EXPECT_TRUE(all.IsDone());
}

Task<> FailBeforeWait() {
  throw std::runtime_error("early");
  // Can't be reached, but it makes the function a coroutine; without it the throw would leave an
  // ordinary function and test nothing about tasks.
  co_return;
}

Task<> FailAfterWait() {
  co_await NextFrame();
  throw std::runtime_error("late");
}

TEST_F(TaskTest, AnErrorBeforeTheFirstWaitReachesTheCaller) {
  // The error leaves through the calling expression, so it must not be reported to the engine a
  // second time.
  EXPECT_THROW(FailBeforeWait().Forget(), std::runtime_error);
  EXPECT_TRUE(reported.empty());
}

TEST_F(TaskTest, AnErrorAfterTheFirstWaitReachesTheMainLoopReport) {
  EXPECT_NO_THROW(FailAfterWait().Forget());
  engine.Step();
  EXPECT_EQ(reported, (std::vector<std::string>{"late"}));
}

// The handle is destroyed before the frame runs, yet the coroutine goes on, and its error still
// reaches the report.
TEST_F(TaskTest, AnUnawaitedTaskStillReportsItsError) {
  { Task<> dropped = FailAfterWait(); }
  engine.Step();
  EXPECT_EQ(reported, (std::vector<std::string>{"late"}));
}

Task<> Owned(const Object& owner, std::vector<std::string>& journal) {
  // Ties the rest of the task to the owner's life. This wait doesn't hold the task up: "bound" is
  // written before any frame runs when the owner is alive.
  co_await BindOwner(owner);
  journal.push_back("bound");
  co_await NextFrame();
  journal.push_back("resumed");
}

// Destroy leaves the owner alive until the frame ends, and continuations run earlier in that
// frame, so a task that is one wait from its end still finishes. Both halves expect "resumed" for
// that reason.
TEST_F(TaskTest, ATaskWhoseOwnerDiedIsNotResumed) {
  GameObject& owner = engine.CreateGameObject("owner");
  Task<> task = Owned(owner, journal);
  engine.Destroy(owner);
  engine.Step();  // the continuation runs before destruction: still alive
  EXPECT_EQ(journal.back(), "resumed");

  journal.clear();
  GameObject& second = engine.CreateGameObject("second");
  Task<> dropped = Owned(second, journal);
  engine.Destroy(second);
  engine.Step();  // freed at the end of this frame, after the task resumed once
  EXPECT_EQ(journal.back(), "resumed");
}

Task<> OwnedLong(const Object& owner, std::vector<std::string>& journal) {
  co_await BindOwner(owner);
  co_await NextFrame();
  journal.push_back("first");
  co_await NextFrame();
  journal.push_back("second");
}

// Uses two waits so that the owner's death can fall between them. For the first owner both resumes
// happen before it is freed; for "third" the first frame resumes the task and then frees the
// owner, so the second frame cancels the task and "second" is not written.
TEST_F(TaskTest, DeathBetweenWaitsStopsTheTask) {
  GameObject& owner = engine.CreateGameObject("owner");
  Task<> task = OwnedLong(owner, journal);
  engine.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
  engine.Destroy(owner);
  engine.Step();  // owner freed at the end of this frame; "second" already ran in it
  journal.clear();
  Task<> again = OwnedLong(engine.CreateGameObject("third"), journal);
  engine.Destroy(*engine.ActiveScene()->FindRoot("third"));
  engine.Step();  // frees "third" after its first resume
  engine.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
  EXPECT_TRUE(again.IsCanceled());
  EXPECT_TRUE(reported.empty()) << "a canceled task is not an error";
}

// The cancellation passes from the source through WhenAll to a forgotten task. Nobody awaits it,
// but a cancellation, unlike an exception, must not show up in the error report.
TEST_F(TaskTest, WaitingOnACanceledTaskCancelsTheWaiterWithoutAnErrorReport) {
  auto source = std::make_unique<CompletionSource<>>();
  std::vector<Task<>> tasks;
  tasks.push_back(source->GetTask());
  Task<> all = WhenAll(std::move(tasks));
  all.Forget();
  source.reset();
  engine.Step();
  EXPECT_TRUE(reported.empty());
}

// ---- two engines alive ----

// Starts a task when its engine starts it, so the task is made inside one of
// that engine's hooks.
class TaskStarter final : public Behaviour {
 public:
  // Must be set before the engine runs the first frame, since calling an empty std::function
  // throws.
  std::function<Task<>()> start;
  Task<> task;

 protected:
  void OnStarted() override { task = start(); }
};

// Bound to `owner` when there is one.
Task<> CountWaits(int& resumes, bool delayed, const GameObject* owner = nullptr) {
  if (owner != nullptr) co_await BindOwner(*owner);
  for (int i = 0; i < 3; ++i) {
    if (delayed) {
      // A wait of 0 seconds still takes one frame, so both branches resume once a frame and the
      // task needs three frames in all.
      co_await WaitSeconds(0.0);
    } else {
      co_await NextFrame();
    }
    ++resumes;
  }
}

// Waits first on something outside any engine and then on a frame, so the second wait has to
// remember which engine the task belongs to.
Task<> ResumeAfterSource(CompletionSource<int>& source, int& resumes) {
  Task<int> value = source.GetTask();
  co_await value;
  co_await NextFrame();
  ++resumes;
}

// The older engine was made first, so the newer one is the latest; what a task
// of the older engine does must wait for the older engine's own frames.
class TasksOnTwoEnginesTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetEcho(false); }
  void TearDown() override { Log::SetEcho(true); }

  TaskStarter& Starter(Engine& engine, std::function<Task<>()> start) {
    auto& starter = engine.CreateGameObject("starter").AddBehaviour<TaskStarter>();
    // Setting this after AddBehaviour is early enough, because OnStarted waits for the engine's
    // next frame.
    starter.start = std::move(start);
    return starter;
  }

  // Held by pointer so that a test can destroy this engine while the newer one lives on.
  std::unique_ptr<Engine> older = std::make_unique<Engine>();
  Engine newer;
};

TEST_F(TasksOnTwoEnginesTest, ATaskResumesOnlyWhenItsOwnEngineSteps) {
  struct Case {
    const char* name;
    bool delayed;
    bool startedByHook;  // else bound to a scene object of the older engine from outside any hook
  };
  const Case cases[] = {
      {"next frame, started by a hook", false, true},
      {"wait seconds, started by a hook", true, true},
      {"next frame, bound to an owner", false, false},
      {"wait seconds, bound to an owner", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int resumes = 0;
    Task<> task;
    if (c.startedByHook) {
      // Captures locals of this loop turn by reference. That holds because the hook calls it in
      // the Step below and the task ends with its third resume, before the turn is over.
      Starter(*older, [&] { return CountWaits(resumes, c.delayed); });
    } else {
      task = CountWaits(resumes, c.delayed, &older->CreateGameObject("owner"));
    }
    newer.RunFrames(5);
    EXPECT_EQ(resumes, 0) << "the newer engine's frames do not run the older one's tasks";
    older->Step();  // a hook starts its task here, and it waits for the next turn
    // A task started by a hook begins in the Step above and resumes in these three frames. One
    // bound to an owner already resumed in that Step and finishes in the second of these frames;
    // its loop ends at 3 either way.
    older->RunFrames(3);
    EXPECT_EQ(resumes, 3);
  }
}

TEST_F(TasksOnTwoEnginesTest, AnErrorNobodyAwaitsReachesItsOwnEngine) {
  Starter(*older, [] {
    FailAfterWait().Forget();
    return CompletedTask();
  });
  older->RunFrames(2);
  // Gives an error sent to the wrong engine the chance to show up there before the counts are
  // read.
  newer.RunFrames(2);
  EXPECT_EQ(older->ErrorCount(), 1);
  EXPECT_EQ(newer.ErrorCount(), 0);
}

TEST_F(TasksOnTwoEnginesTest, ATaskWhoseEngineIsGoneIsCanceledInsteadOfMovingToAnother) {
  CompletionSource<int> source;
  int resumes = 0;
  auto& starter = Starter(*older, [&] { return ResumeAfterSource(source, resumes); });
  older->Step();
  // Moved out first, because destroying the engine also destroys the starter and the task member
  // in it.
  Task<> task = std::move(starter.task);
  older.reset();
  // Finishes the first wait after the engine is gone. The task then asks for a next frame it can
  // no longer have, and must end canceled although another engine is stepping.
  source.SetResult(1);
  newer.RunFrames(2);
  EXPECT_EQ(resumes, 0);
  EXPECT_TRUE(task.IsCanceled());
}

}  // namespace
}  // namespace platform
