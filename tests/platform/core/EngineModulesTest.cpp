/*
 * Checks the directory of modules that each engine carries. Plug files an object under its type
 * and returns a Subscription; Find and FindShared return the object until that subscription is
 * reset or destroyed. The tests cover lifetime, separation between engines, refusal of duplicates
 * and null, and who owns a module.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/EngineModules.h"

namespace platform {
namespace {

struct Store {
  int id = 0;
};
struct Clock {
  double now = 0.0;
};

TEST(EngineModulesTest, AModuleIsFoundByItsTypeWhileItsPlugLives) {
  Engine engine;
  Store store{1};
  Clock clock{2.5};
  EXPECT_EQ(engine.Modules().Find<Store>(), nullptr);
  {
    // The subscription needs a named variable: a discarded one would die at the end of the
    // statement and unplug the module at once.
    const Subscription storePlug = engine.Modules().Plug(store);
    const Subscription clockPlug = engine.Modules().Plug(clock);
    EXPECT_EQ(engine.Modules().Find<Store>(), &store);
    EXPECT_EQ(engine.Modules().Find<Clock>(), &clock);
  }
  EXPECT_EQ(engine.Modules().Find<Store>(), nullptr) << "unplugged with its subscription";
  EXPECT_EQ(engine.Modules().Find<Clock>(), nullptr);
}

// Each engine has its own directory: the engine made later (the one that
// lives now) hands nobody the modules of another.
TEST(EngineModulesTest, EachEngineFindsOnlyTheModulesPluggedIntoIt) {
  Engine first;
  Store store{1};
  const Subscription plug = first.Modules().Plug(store);
  Engine later;
  EXPECT_EQ(first.Modules().Find<Store>(), &store);
  EXPECT_EQ(later.Modules().Find<Store>(), nullptr);
}

TEST(EngineModulesTest, ASecondModuleOfOneTypeIsRefusedUntilTheFirstIsUnplugged) {
  Engine engine;
  Store first{1};
  Store second{2};
  // Held in an optional so that the test can end the subscription midway, without closing a scope.
  std::optional<Subscription> plug(engine.Modules().Plug(first));
  // The two stores hold different ids, but the type alone decides that the place is taken.
  EXPECT_THROW((void)engine.Modules().Plug(second), std::logic_error);
  EXPECT_EQ(engine.Modules().Find<Store>(), &first) << "the refused one changed nothing";
  plug.reset();
  const Subscription again = engine.Modules().Plug(second);
  EXPECT_EQ(engine.Modules().Find<Store>(), &second);
  // A Store is still plugged here, so the null pointer is reported ahead of the duplicate: a plain
  // logic_error would not satisfy this check.
  EXPECT_THROW((void)engine.Modules().Plug(std::shared_ptr<Store>()), std::invalid_argument);
}

TEST(EngineModulesTest, AModulePluggedWithItsOwnershipIsSharedAndOneByReferenceIsNot) {
  Engine engine;
  auto owned = std::make_shared<Store>(Store{1});
  Clock clock;
  const Subscription ownedPlug = engine.Modules().Plug(owned);
  const Subscription clockPlug = engine.Modules().Plug(clock);
  // One owner is the local pointer and the other is the directory; the pointer returned by
  // FindShared below makes three.
  EXPECT_EQ(owned.use_count(), 2);
  const std::shared_ptr<Store> found = engine.Modules().FindShared<Store>();
  EXPECT_EQ(found, owned);
  EXPECT_EQ(owned.use_count(), 3);
  const std::shared_ptr<Clock> borrowed = engine.Modules().FindShared<Clock>();
  EXPECT_EQ(borrowed.get(), &clock);
  // The pointer is non-null yet has no owner, so holding it does not keep the clock alive.
  EXPECT_EQ(borrowed.use_count(), 0) << "owns nothing";
}

TEST(EngineModulesTest, APlugThatOutlivesItsEngineLetsGoOfNothing) {
  Store store;
  // The optional lets the engine be destroyed while the store and the subscription still exist.
  std::optional<Engine> engine(std::in_place);
  Subscription plug = engine->Modules().Plug(store);
  engine.reset();
  // The directory is already gone, so the reset must end the subscription without reaching for it.
  plug.Reset();
  EXPECT_FALSE(plug.IsActive());
}

}  // namespace
}  // namespace platform
