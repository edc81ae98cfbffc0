/*
 * Tests how a system list injects, sets up and ticks its systems. The systems write each call into
 * a shared journal, and the tests compare that journal with the expected order. Init has to come
 * before Run, because Setup is where a system gets the world and filter that its Tick uses, and
 * the service it counts on must be bound in the container by then.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EntityTestSupport.h"
#include "framework/entities/BXECSSystem.h"

namespace brevix::entities_test {
namespace {

// One journal for all systems and tests in the program, so the fixture clears it before each test.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class CounterService final : public platform::Object, public IBXService {
 public:
  int ticks = 0;

 private:
  static const platform::Registered registration_;
};
const platform::Registered CounterService::registration_ =
    platform::Reflect<CounterService>("SystemsTest.CounterService").Base<IBXService>().Register();

// Takes its service by injection and its pool in Setup, as the game's systems do.
class CountingSystem final : public BXECSSystem {
 public:
  explicit CountingSystem(std::string name) : name_(std::move(name)) {}

  void Setup(platform::ecs::Systems& systems, IBXContainer& container) override {
    // Records whether _counter was already filled when Setup ran, which proves that injection
    // comes first, and whether the container handed in is the context root's own.
    Journal().push_back(name_ + ":setup" + (_counter != nullptr ? " injected" : " not injected") +
                        (&container == BXContextRoot::Container() ? " shared container" : " other container"));
    _world = &systems.GetWorld();
    // The filter is taken once and follows the world from then on: a marker added after Setup is
    // still counted in Tick.
    _markers = &_world->Filter<TestMarker>().End();
  }
  void Tick(platform::ecs::Systems& /*systems*/) override {
    Journal().push_back(name_ + ":tick " + std::to_string(_markers->Count()));
    // Used without a null check, so this system can tick only in a list whose container has a
    // CounterService bound.
    ++_counter->ticks;
  }

 private:
  std::string name_;
  CounterService* _counter = nullptr;
  platform::ecs::World* _world = nullptr;
  platform::ecs::Filter* _markers = nullptr;

  static const platform::Registered registration_;
};
const platform::Registered CountingSystem::registration_ =
    platform::Reflect<CountingSystem>("SystemsTest.CountingSystem")
        .Base<BXECSSystem>()
        .Inject("_counter", &CountingSystem::_counter)
        .Register();

// Not registered: injected as a plain BXECSSystem, with nothing to fill.
class PlainSystem final : public BXECSSystem {
 public:
  void Setup(platform::ecs::Systems& /*systems*/, IBXContainer& /*container*/) override {
    Journal().push_back("plain:setup");
  }
};

class SystemsTest : public EntityFixture {
 protected:
  SystemsTest() {
    Journal().clear();
    // The member initialiser below has already run when this body starts, so counter is not null
    // here. The test keeps its own share to read the ticks afterwards.
    Container().Bind(counter);
  }

  std::shared_ptr<CounterService> counter = std::make_shared<CounterService>();
};

TEST_F(SystemsTest, AListSetsUpEverySystemOnceInOrderThenTicksThemOnEveryRun) {
  IBXContainer* shared = &Container();
  platform::ecs::Systems systems(World(), shared);
  systems.Add(std::make_unique<CountingSystem>("a"));
  systems.Add(std::make_unique<PlainSystem>());
  systems.Add(std::make_unique<CountingSystem>("b"));
  EXPECT_TRUE(Journal().empty()) << "nothing runs before the list is initialised";

  systems.Init();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a:setup injected shared container", "plain:setup",
                                                 "b:setup injected shared container"}));

  Journal().clear();
  // Added after Init, so the count of 1 in the ticks shows that the filters keep up with the
  // world.
  World().GetPool<TestMarker>().Add(World().NewEntity());
  systems.Run();
  systems.Run();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a:tick 1", "b:tick 1", "a:tick 1", "b:tick 1"}));
  // Two counting systems over two runs make 4, which also shows that both were given the same
  // service instance.
  EXPECT_EQ(counter->ticks, 4);
}

TEST_F(SystemsTest, ASystemNeedsTheContainerAsItsListsSharedObject) {
  platform::ecs::Systems withoutShared(World());
  withoutShared.Add(std::make_unique<PlainSystem>());
  // Init throws before it reaches the system's Setup, so the journal stays empty, even though
  // PlainSystem itself has nothing to inject.
  EXPECT_THROW(withoutShared.Init(), std::logic_error);
  EXPECT_TRUE(Journal().empty());
}

}  // namespace
}  // namespace brevix::entities_test
