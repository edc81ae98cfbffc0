/*
 * Drives a Systems list through Init, Run and Destroy and checks order, lifetime and error rules
 * by the traces its systems leave. The tests give the list a Journal as its shared object; the
 * small systems fetch it back through GetShared and append "name:step" strings, so one vector
 * comparison shows both which steps ran and in what order. The later tests use systems that throw,
 * to compare a list that has an error handler with one that has none.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ecs/Systems.h"

namespace platform::ecs {
namespace {

// What the list owner shares with its systems in these tests.
struct Journal {
  std::vector<std::string> entries;
};

class FullSystem : public IInitSystem, public IRunSystem, public IDestroySystem {
 public:
  explicit FullSystem(std::string name) : name_(std::move(name)) {}
  void Init(Systems& systems) override { Record(systems, "init"); }
  void Run(Systems& systems) override { Record(systems, "run"); }
  void Destroy(Systems& systems) override { Record(systems, "destroy"); }

 private:
  // Uses the shared pointer unchecked, so the list must have been built with a Journal; without a
  // shared object GetShared returns null.
  void Record(Systems& systems, const std::string& step) {
    systems.GetShared<Journal>()->entries.push_back(name_ + ":" + step);
  }
  std::string name_;
};

// Has neither Init nor Destroy, so it may appear in the expected journals under the run step only.
class RunOnlySystem : public IRunSystem {
 public:
  void Run(Systems& systems) override { systems.GetShared<Journal>()->entries.push_back("runner:run"); }
};

class InitAndDestroySystem : public IInitSystem, public IDestroySystem {
 public:
  void Init(Systems& systems) override { systems.GetShared<Journal>()->entries.push_back("setup:init"); }
  void Destroy(Systems& systems) override { systems.GetShared<Journal>()->entries.push_back("setup:destroy"); }
};

class SystemsTest : public ::testing::Test {
 protected:
  // Declaration order matters: systems is built from the two members above it and refers to them,
  // so it must come last, which also makes it the first to be destroyed.
  World world;
  Journal journal;
  Systems systems{world, &journal};
};

// The four systems implement different sets of interfaces, and a step visits only those that have
// it. That gives 3 entries for Init, 3 for each of two Runs and 3 for Destroy, 12 in all. Destroy
// goes front to back like the other steps, not in reverse.
TEST_F(SystemsTest, StepsReachTheSystemsInListOrder) {
  systems.Add(std::make_unique<FullSystem>("first"))
      .Add(std::make_unique<RunOnlySystem>())
      .Add(std::make_unique<InitAndDestroySystem>())
      .Add(std::make_unique<FullSystem>("last"));
  systems.Init();
  systems.Run();
  systems.Run();
  systems.Destroy();

  EXPECT_EQ(journal.entries, (std::vector<std::string>{
                                 "first:init", "setup:init", "last:init",           // Init
                                 "first:run", "runner:run", "last:run",             // first Run
                                 "first:run", "runner:run", "last:run",             // second Run
                                 "first:destroy", "setup:destroy", "last:destroy",  // Destroy
                             }));
}

TEST_F(SystemsTest, DestroyReleasesTheSystemsButLeavesTheWorld) {
  systems.Add(std::make_unique<FullSystem>("only"));
  systems.Init();
  systems.Destroy();
  EXPECT_TRUE(systems.GetAllSystems().empty());
  EXPECT_TRUE(world.IsAlive());
  // Drops the init and destroy entries, so the last check sees only what the calls after Destroy
  // add. An emptied list accepts Run and a second Destroy without throwing.
  journal.entries.clear();
  systems.Run();
  systems.Destroy();
  EXPECT_TRUE(journal.entries.empty());
}

TEST_F(SystemsTest, TheListMustBeBuiltThenInitialisedOnceBeforeItRuns) {
  systems.Add(std::make_unique<RunOnlySystem>());
  EXPECT_THROW(systems.Run(), std::logic_error);
  systems.Init();
  EXPECT_THROW(systems.Init(), std::logic_error);
  EXPECT_THROW(systems.Add(std::make_unique<RunOnlySystem>()), std::logic_error);
  // The list is already initialised here, so Add refuses whatever it is handed, null included.
  EXPECT_THROW(systems.Add(nullptr), std::logic_error);
}

TEST_F(SystemsTest, SystemsReachTheWorldAndTheSharedObject) {
  EXPECT_EQ(&systems.GetWorld(), &world);
  EXPECT_EQ(systems.GetShared<Journal>(), &journal);
  // The shared object is tied to its type: asking for another one throws instead of returning a
  // wrongly cast pointer. A list without a shared object returns null, as checked below.
  EXPECT_THROW((void)systems.GetShared<World>(), std::logic_error);

  Systems unshared(world);
  EXPECT_EQ(unshared.GetShared<Journal>(), nullptr);
}

}  // namespace
}  // namespace platform::ecs

namespace platform::ecs {
namespace {

// An error handler that keeps each error's text.
std::function<void(std::exception_ptr)> RecordInto(std::vector<std::string>& errors) {
  // Holds the vector by reference, so the vector must still exist whenever the list calls the
  // handler.
  return [&errors](std::exception_ptr error) {
    try {
      // An exception_ptr gives no access to its text; rethrowing it is the way to reach what().
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      errors.emplace_back(e.what());
    }
  };
}

class ThrowingSystem : public IRunSystem {
 public:
  void Run(Systems&) override { throw std::runtime_error("broken system"); }
};

TEST(SystemsErrorTest, WithAHandlerAThrowingSystemDoesNotStopTheList) {
  World world;
  Journal journal;
  Systems systems(world, &journal);
  systems.Add(std::make_unique<ThrowingSystem>()).Add(std::make_unique<RunOnlySystem>());
  systems.Init();
  EXPECT_THROW(systems.Run(), std::runtime_error) << "without a handler the error propagates";

  std::vector<std::string> errors;
  systems.SetErrorHandler(RecordInto(errors));
  // Removes anything the run without a handler left, so that the comparison covers the second run
  // alone.
  journal.entries.clear();
  systems.Run();
  EXPECT_EQ(errors, (std::vector<std::string>{"broken system"}));
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"runner:run"}));
}

// Its Init fails while the other two steps leave entries, which shows which later steps still
// reach a system that was not set up.
class FailingSetupSystem : public IInitSystem, public IRunSystem, public IDestroySystem {
 public:
  void Init(Systems&) override { throw std::runtime_error("broken set-up"); }
  void Run(Systems& systems) override { systems.GetShared<Journal>()->entries.push_back("broken:run"); }
  void Destroy(Systems& systems) override { systems.GetShared<Journal>()->entries.push_back("broken:destroy"); }
};

// The failing system comes first, so "next:init" proves that Init carried on past the exception.
// The single error shows that the failure is reported once and not again by Run or Destroy.
TEST(SystemsErrorTest, WithAHandlerAFailedInitIsReportedAndTheRestOfTheListStillRuns) {
  World world;
  Journal journal;
  Systems systems(world, &journal);
  systems.Add(std::make_unique<FailingSetupSystem>()).Add(std::make_unique<FullSystem>("next"));
  std::vector<std::string> errors;
  systems.SetErrorHandler(RecordInto(errors));
  systems.Init();
  systems.Run();
  systems.Destroy();
  EXPECT_EQ(errors, (std::vector<std::string>{"broken set-up"}));
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"next:init", "next:run", "broken:destroy", "next:destroy"}))
      << "the broken system is left out of the runs, but still destroyed with the list";
}

TEST(SystemsErrorTest, WithoutAHandlerAFailedInitPropagates) {
  World world;
  Journal journal;
  Systems systems(world, &journal);
  systems.Add(std::make_unique<FailingSetupSystem>());
  EXPECT_THROW(systems.Init(), std::runtime_error);
}

}  // namespace
}  // namespace platform::ecs
